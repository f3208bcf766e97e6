// The main frame's print road: the print start, the task files of the frame
// commands and the hooks by which the road's threads reach the
// user-interface thread.

#include <atomic>
#include <memory>

#include "jobs/CSpectroPrint.h"
#include "platform/Event.h"
#include "platform/WaitPumping.h"
#include "shell/CMainFrame.h"
#include "shell/FrameCommands.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadTaskList.h"

void CMainFrame::InitPrintRoad() {
    if (!m_pPrintTasks) {
        m_pOwnTasks = std::make_unique<PrintRoadTaskList>();
        m_pPrintTasks = m_pOwnTasks.get();
    }
    m_pPrintRoad = std::make_unique<PrintRoad>(*m_pMachine, *m_pPrintTasks);
    // A task of the task list prints as a file job; it takes the running
    // task from the task list itself.
    m_pPrintRoad->SetJobFactory([](PrintFrame& frame, PrintTaskView& view, TaskItem&,
                                   bool moreCopies, int startPos,
                                   bool batch) -> std::unique_ptr<CPrint> {
        return std::make_unique<CSpectroPrint>(&frame, &view, moreCopies, startPos, false, batch);
    });
    m_pPrintRoad->SetUiRunner([this](const std::function<void()>& action) { RunOnUiThread(action); });
    m_pPrintRoad->SetFrameCommandSender(
        [this](int code, intptr_t arg) { return SendFrameCommand(code, arg); });
    m_pPrintRoad->SetStatusLine([this](unsigned id) {
        QMetaObject::invokeMethod(this, [this, id] { ShowStatusMessage(id); }, Qt::QueuedConnection);
    });
    // The board's start key arrives on the status thread: the print starts
    // on the user-interface thread.
    m_pMachine->SetPrintStart([this] { PostFrameCommand(FRAMECMD_PRINT, 0); });
    m_pPrintRoad->Hot().Start();
}

void CMainFrame::OnPrintStart() {
    if (m_pPrintRoad) m_pPrintRoad->Start().OnPrintStart();
}

bool CMainFrame::TryEnterTestPrint(uint8_t op) {
    return m_pPrintRoad && m_pPrintRoad->Start().TryEnterTestPrint(op);
}

void CMainFrame::OnOpenTaskFile(const char* path, bool automatic) {
    if (path && m_pPrintTasks) m_pPrintTasks->AddTaskFile(path, automatic);
}

void CMainFrame::OnMarkTaskFile(const char* path, bool done) {
    if (path && m_pPrintTasks) m_pPrintTasks->MarkTaskFile(path, done);
}

void CMainFrame::RunOnUiThread(const std::function<void()>& action) {
    if (platform::IsUiThread()) {
        action();
        return;
    }
    struct Call {
        platform::Event done{true, false};
        std::atomic<bool> abandoned{false};
    };
    auto call = std::make_shared<Call>();
    QMetaObject::invokeMethod(
        this,
        [action, call] {
            // The caller's state the action refers to is gone once it gave up.
            if (!call->abandoned) action();
            call->done.Set();
        },
        Qt::QueuedConnection);
    // The window closing waits for this thread: give up then.
    while (!call->done.Wait(100)) {
        if (m_bClosing) {
            call->abandoned = true;
            return;
        }
    }
}
