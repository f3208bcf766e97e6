#include "shell/DriverJobService.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "engine/TaskItem.h"
#include "platform/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CRipSetDlg.h"
#include "shell/DriverJobGlobals.h"
#include "shell/DriverJobIntake.h"
#include "ui/common/DriverJobReasonText.h"
#include "shell/CTaskView.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PrintThreads.h"
#include "shell/RepeatPrint.h"

DriverJobService::DriverJobService(CMainFrame& frame)
    : QObject(&frame), m_frame(frame), m_pIntake(std::make_unique<DriverJobIntake>(*this)) {
    m_frame.SetMessageHandler("VORNMESSAGE", [this](const platform::WindowMessage& message) {
        return m_pIntake->OnDriverMessage(message.wParam, message.lParam, message.replyText);
    });
}

DriverJobService::~DriverJobService() = default;

CGlobalParam& DriverJobService::Store() { return *m_frame.m_pParam; }

void DriverJobService::SetDriverJob(std::shared_ptr<DriverJobState> job) {
    m_frame.Machine().SetDriverJob(std::move(job));
}

void DriverJobService::ShowDriverJobDialog() {
    // An earlier job's refusal is no longer news once the next job arrives.
    m_frame.ClearPrintStatusText();
    if (!m_pDriverJobDialog) m_pDriverJobDialog = new CRipSetDlg(&m_frame, Store());
    m_pDriverJobDialog->FillFromJob(g_driverJobHeader);
    m_pDriverJobDialog->show();
    m_pDriverJobDialog->raise();
    // A flash in progress stops before a driver job.
    if (m_frame.MachineState() == MS_FLASHING && m_frame.TryEnterOperation(OP_FLASH_RETURN))
        m_frame.Machine().SendFlashReturn();
}

void DriverJobService::HideDriverJobDialog() {
    if (!m_pDriverJobDialog || m_pDriverJobDialog->isHidden()) return;
    m_pDriverJobDialog->hide();
    // The job no longer waits for its window.
    m_frame.ClearPrintStatusText();
}

void DriverJobService::BringToFront() {
    // A modal window (a settings sheet) blocks the job's window until it is
    // closed, and nothing brings a blocked window to the front: the status
    // bar says that the job waits, until the window is answered.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && m_pDriverJobDialog && modal != m_pDriverJobDialog) {
        m_frame.ShowPrintStatusText(QCoreApplication::translate("CRipSetDlg", CRipSetDlg::kWaitsBehindModal));
        connect(m_pDriverJobDialog, &QDialog::finished, this, [this] { m_frame.ClearPrintStatusText(); },
                Qt::SingleShotConnection);
    }
    m_frame.raise();
    m_frame.activateWindow();
    // The settings window stays above the frame it belongs to.
    if (m_pDriverJobDialog && m_pDriverJobDialog->isVisible()) {
        m_pDriverJobDialog->raise();
        m_pDriverJobDialog->activateWindow();
    }
}

void DriverJobService::SwitchSkipWhiteOff() {
    {
        const auto write = StoreLock::Write();
        Store().IgnoreBlank = 0;
    }
    if (QCheckBox* box = m_frame.ToolbarCheckBox(ID_CHK_SKIP_WHITE)) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    Store().SaveParam();
}

void DriverJobService::AddRipTask(const RipFileHeader& header) {
    m_pRipTask.reset();
    // A print type without a resolution in its name gives no task: the
    // print start then finds none and refuses the job.
    if (!m_frame.m_pTaskView || !m_frame.m_pTaskView->AddRipTask(header)) {
        ReportDriverJobError(DriverJobReason(DriverJobWhy::NoTask));
        return;
    }
    m_pRipTask = m_frame.m_pTaskView->Tasks().back();
}

void DriverJobService::EndRipTask() {
    const std::shared_ptr<TaskItem> task = m_pRipTask.lock();
    if (task && m_frame.PrintTasks()) m_frame.PrintTasks()->SetStatusCell(task.get(), TaskItem::kStatusQueueJobEnded);
}

bool DriverJobService::StartDriverPrint(std::shared_ptr<DriverJobState> job, const DriverFirstData& firstData) {
    if (!m_frame.Road()) {
        g_bDriverJobChecked = 0;
        g_bDriverStreamOk = 0;
        return false;
    }
    PrintThreads& threads = m_frame.Road()->Threads();
    threads.HandDriverJob(std::move(job));
    if (m_frame.Road()->Start().StartDriverPrint(firstData)) return true;
    threads.HandDriverJob(nullptr);
    return false;
}

std::shared_ptr<DriverStreamJob> DriverJobService::DriverPrint() {
    return m_frame.Road() ? m_frame.Road()->Threads().DriverPrint() : nullptr;
}

bool DriverJobService::PrintRuns() {
    if (m_frame.Road() && m_frame.Road()->Threads().Running()) return true;
    // A loop or queue print prints until its last copy, also while it waits
    // between two: a queue job waits until it is through, as a hot-folder
    // file does, and does not land between its copies.
    if (m_frame.Road() && m_frame.Road()->Repeat().Running()) return true;
    // A test print has no print thread of the road: the state tells it.
    constexpr uint8_t kPrintStates[] = {MS_PRINTING,  MS_PAUSE_REQUESTED, MS_CONTINUE_REQUESTED,
                                        MS_CANCEL_REQUESTED, MS_PAUSED, MS_SKIP_WHITE_PAUSE};
    const uint8_t state = m_frame.MachineState();
    return std::find(std::begin(kPrintStates), std::end(kPrintStates), state) != std::end(kPrintStates);
}

bool DriverJobService::PrintMustWait() {
    return m_frame.Road() != nullptr && m_frame.Road()->Start().MustWait();
}

bool DriverJobService::Closing() { return m_frame.Road() != nullptr && m_frame.Road()->Stopping(); }

void DriverJobService::CancelPrintFromQueue() { m_frame.Machine().CancelPrintFromQueue(); }
void DriverJobService::OnPrintPause() { m_frame.OnPrintPause(); }
void DriverJobService::OnPrintContinue() { m_frame.OnPrintContinue(); }

std::string DriverJobService::MachineStateText() { return platform::LoadStringRes(m_frame.GetStateTextId()); }

void DriverJobService::ReportDriverJobError(const DriverJobReason& reason) {
    std::fprintf(stderr, "Stelmar: driver job: %s\n", reason.QueueText().c_str());
    m_frame.ShowPrintStatusText(DriverJobReasonText::Shown(reason));
}
