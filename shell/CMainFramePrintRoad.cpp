// The main frame's print road: the print start, the task files of the frame
// commands and the hooks by which the road's threads reach the
// user-interface thread.

#include <QPointer>
#include <QStatusBar>
#include <atomic>
#include <memory>

#include "jobs/CRipPrint.h"
#include "jobs/CSpectroPrint.h"
#include "jobs/LayerPrintManager.h"
#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QueuedCall.h"
#include "platform/qt/TypedValues.h"
#include "shell/CMainFrame.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/CTaskView.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/FrameLayerPrintHost.h"
#include "shell/MachinePrintFrame.h"
#include "shell/PrintRoad.h"
#include "shell/RepeatPrint.h"
#include "shell/TaskViewPrintTasks.h"
#include "ui/printsettings/PrintProjectSet.h"
#include "ui/tasks/TaskDialogOpeners.h"

namespace {

// How long a word of the print road stays on the status bar.
constexpr int kStatusTextMs = 15000;

}  // namespace

void CMainFrame::InitPrintRoad() {
    // The views exist by now: the road prints the task list view's tasks.
    if (!m_pPrintTasks && m_pTaskView) {
        auto tasks = std::make_unique<TaskViewPrintTasks>(
            *m_pTaskView, m_pDocument, [this](const std::function<void()>& action) { RunOnUiThread(action); });
        // The job's progress also shows whole in the status bar.
        tasks->SetProgressListener([this](const std::string& text) {
            platform::qt::PostQueued(
                this, [this, text] { ShowJobProgress(QString::fromStdString(text)); });
        });
        m_pOwnTasks = std::move(tasks);
        m_pPrintTasks = m_pOwnTasks.get();
    }
    m_pPrintRoad = std::make_unique<PrintRoad>(*m_pMachine, *m_pPrintTasks);
    // A test print checks its length against the media as a job does.
    m_pTestPrints->SetRangeCheck([road = m_pPrintRoad.get()](int rows, const TaskItem& task) {
        return road->Checks().CheckPrintRange(rows, task);
    });
    m_pTestPrints->SetStatusText([road = m_pPrintRoad.get()](const std::string& text) { road->StatusText(text); });
    // A task of the task list prints as a file job: the task the print
    // thread holds for the job's life.
    m_pPrintRoad->SetJobFactory([](PrintFrame& frame, PrintTaskView& view, TaskItem& task,
                                   bool moreCopies, int startPos,
                                   bool batch) -> std::unique_ptr<CPrint> {
        return std::make_unique<CSpectroPrint>(&frame, &view, moreCopies, startPos, false, batch,
                                               &task);
    });
    // A driver job's copy reads the plug-in's data while it prints; its own
    // job state says when that data has ended or was cancelled.
    m_pPrintRoad->SetDriverJobFactory([](PrintFrame& frame, PrintTaskView& view, int startPos,
                                         std::shared_ptr<DriverJobState> state) -> std::unique_ptr<CPrint> {
        return std::make_unique<CRipPrint>(&frame, &view, startPos, std::move(state));
    });
    // An operator's start takes what the panes and an open sheet hold typed.
    m_pPrintRoad->SetTypedValues([] { return platform::qt::ApplyTypedValues(); });
    m_pPrintRoad->SetUiRunner([this](const std::function<void()>& action) { RunOnUiThread(action); });
    m_pPrintRoad->SetFrameCommandSender(
        [this](int code, intptr_t arg) { return SendFrameCommand(code, arg); });
    // The box of a print that did not print whole: the print thread goes on
    // with its end steps while it shows. The box counts as open from now
    // until the operator closed it: a question after the print waits for it.
    m_pPrintRoad->SetNotice([this, boxes = &m_pPrintRoad->Notices()](const std::string& text) {
        platform::qt::PostQueued(this, [text, open = boxes->Open()]() mutable {
            // The print thread's word: a box of no window, as its own.
            platform::MessageBox(text, "",
                                 platform::MB_OK | platform::MB_ICONWARNING | platform::MB_UNOWNED);
            open.reset();
        });
    });
    // A start not taken tells why where the operator looks for the state.
    // An empty word takes the road's last word away (a wait of the print
    // that has ended), unless another has taken its place.
    m_pPrintRoad->SetStatusText([this, last = std::make_shared<QString>()](const std::string& text) {
        platform::qt::PostQueued(this, [this, text, last] {
            if (text.empty()) {
                if (!last->isEmpty() && statusBar()->currentMessage() == *last) statusBar()->clearMessage();
                last->clear();
                return;
            }
            *last = QString::fromStdString(text);
            statusBar()->showMessage(*last, kStatusTextMs);
        });
    });
    // A status text belongs to its print: the next print's start takes it
    // away. A start on the user-interface thread (a queue job's among them,
    // whose own refusal may follow at once) clears before anything else.
    m_pPrintRoad->Threads().SetStartListener([this] {
        if (platform::IsUiThread())
            ClearPrintStatusText();
        else
            platform::qt::PostQueued(this, [this] { ClearPrintStatusText(); });
    });
    m_pPrintRoad->SetStatusLine([this](unsigned id) {
        platform::qt::PostQueued(this, [this, id] { ShowStatusMessage(id); });
    });
    // The board's start key arrives on the status thread: the print starts
    // on the user-interface thread.
    m_pMachine->SetPrintStart([this] { PostFrameCommand(FRAMECMD_PRINT, 0); });
    // A two-layer white mode asks for the task's top-layer file when it has
    // none; the print start refuses while it stays empty.
    m_pPrintRoad->SetTwoLayerDialog([this](TaskItem& task) {
        task_dialogs::OpenTwoLayerFiles(task, this);
        return true;
    });
    WireLoopPrints();
    WireLayerPrint();
    // The hot folder starts from the running task as the selected one.
    if (m_pTaskView) m_pTaskView->SelectRunningTask();
    m_pPrintRoad->Hot().Start();
}

void CMainFrame::WireLayerPrint() {
    LayerPrintManager* manager = GetLayerPrintManager();
    m_pLayerHost = std::make_unique<FrameLayerPrintHost>(*this, *manager);
    manager->SetHost(m_pLayerHost.get());
    FrameLayerPrintHost* host = m_pLayerHost.get();
    m_pPrintRoad->SetLayerTask([host] { return host->PrintingTask(); });
    m_pMachine->SetLayerPrintStop([host] { host->StopLayerPrint(); });
    m_pPrintRoad->EngineFrame().SetLayerProgressSink([host](const std::string& text) { host->SetProgressText(text); });
    // A print project's lamp mode goes to the board as a layer's does.
    PrintProjectSet::SetLampModeSender([manager](int choice) { manager->SendLayerUvLampMode(choice); });
}

void CMainFrame::WireLoopPrints() {
    if (!m_pTaskView) return;
    RepeatPrint& repeat = m_pPrintRoad->Repeat();
    repeat.SetStationSelect([this](int station) {
        if (station == 0)
            SelectStation1();
        else
            SelectStation2();
    });
    m_pTaskView->SetLoopHooks([this](CTaskLoopSetup& dialog) {
        CTaskLoopSetup::Hooks& hooks = dialog.GetHooks();
        hooks.loopPrint = [this] { if (m_pPrintRoad) m_pPrintRoad->Repeat().StartLoopPrint(); };
        hooks.queuePrint = [this] { if (m_pPrintRoad) m_pPrintRoad->Repeat().StartQueuePrint(); };
        hooks.batchPrint = [this] { OnFrameCommand(FRAMECMD_BATCH_PRINT, 0); };
        hooks.cancelPrint = [this] { OnFrameCommand(FRAMECMD_CANCEL, 0); };
        // The loop thread enables the window again at its end.
        QPointer<CTaskLoopSetup> window(&dialog);
        m_pPrintRoad->Repeat().SetDialogEnable([this, window](bool enable) {
            platform::qt::PostQueued(this, [window, enable] {
                if (window) window->EnableControls(enable);
            });
        });
    });
}

void CMainFrame::OnPrintStart() {
    if (m_pPrintRoad) m_pPrintRoad->Start().OnPrintStart();
    // Print shows disabled from the start on, not only at the next tick.
    ApplyCommandRules();
}

void CMainFrame::StartBatchPrint() {
    if (m_pPrintRoad) m_pPrintRoad->Start().StartBatchPrint();
}

bool CMainFrame::TryEnterTestPrint(uint8_t op) {
    return m_pPrintRoad && m_pPrintRoad->Start().TryEnterTestPrint(op);
}

void CMainFrame::ShowPrintStatusText(const QString& text, int timeoutMs) {
    m_printStatusText = text;
    statusBar()->showMessage(text, timeoutMs);
}

void CMainFrame::ClearPrintStatusText() {
    // Only the print's own text: another (a close put off) stays.
    if (!m_printStatusText.isEmpty() && statusBar()->currentMessage() == m_printStatusText)
        statusBar()->clearMessage();
    m_printStatusText.clear();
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
    platform::qt::PostQueued(this, [action, call] {
        // The caller's state the action refers to is gone once it gave up.
        if (!call->abandoned) action();
        call->done.Set();
    });
    // The window closing waits for this thread: give up then.
    while (!call->done.Wait(100)) {
        if (m_bClosing) {
            call->abandoned = true;
            return;
        }
    }
}
