#include "shell/CMainFrame.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "jobs/LayerPrintManager.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QueuedCall.h"
#include "platform/qt/UiThreadDispatcher.h"
#include "shell/CMyCoolBar.h"
#include "shell/CStateView.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskView.h"
#include "shell/CommandIcons.h"
#include "shell/DriverJobIntake.h"
#include "shell/DriverJobService.h"
#include "shell/FrameGlobals.h"
#include "shell/FrameJog.h"
#include "shell/FrameLayerPrintHost.h"
#include "shell/InfoItemList.h"
#include "shell/InkAlarmState.h"
#include "shell/MainDialogFrame.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadTasks.h"
#include "shell/RunningInstance.h"
#include "shell/TaskViewGroupHost.h"
#include "shell/UvIdleTimer.h"
#include "ui/printsettings/PrintProjectSet.h"
#include "ui/tasks/CMultipleTaskDlg.h"

namespace {

// The print-time timer counts while the printing text shows.
constexpr int kPrintTimeTickMs = 200;
// Menus and toolbars follow the machine's state at this pace.
constexpr int kCommandStateTickMs = 250;

// States in which the window may close.
bool MayClose(uint8_t state) {
    return state == MS_OFFLINE || state == MS_CONNECTING || state == MS_READY ||
           state == MS_MOISTURIZE_REQUESTED || state == MS_MOISTURIZING;
}


// The board's silence, in the status bar.
constexpr int kStrBoardNotAnswering = 62640;

// The close's refusal at the flash position says how to leave it.
constexpr const char* kCloseRefusedFlashing = QT_TRANSLATE_NOOP(
    "CMainFrame",
    "正在闪喷：请等小车到达闪喷位置后选择“清洗 > 返回”（Ctrl+B），状态显示“就绪”后再退出本程序。主板一直不应答时，请选择“打印 > 复位”。");
constexpr const char* kCloseRefusedAtFlash = QT_TRANSLATE_NOOP(
    "CMainFrame", "小车停在闪喷位置：请先选择“清洗 > 返回”（Ctrl+B），状态显示“就绪”后再退出本程序。");
constexpr const char* kCloseRefusedReturning = QT_TRANSLATE_NOOP(
    "CMainFrame",
    "小车正在从闪喷位置返回：请等状态显示“就绪”后再退出本程序。主板未回复返回时，程序在主板再次应答后重新发送返回；主板一直不应答时，请选择“打印 > 复位”。");

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
    m_bClosing = true;
    // The base class hides the bars once this class is gone: their
    // visibility signals must not reach it any more.
    for (QWidget* bar : m_coolBars) bar->disconnect(this);
    for (QWidget* bar : m_toolBars) bar->disconnect(this);
    // Stopping the machine pumps events: no timer may reach it meanwhile.
    for (QTimer* timer : {m_pUvTimer, m_pPrintTimeTimer, m_pCommandStateTimer}) {
        if (timer) timer->stop();
    }
    // The layered print ends (no restore) while the machine it polls is
    // still there.
    if (m_pLayerHost) {
        PrintProjectSet::SetLampModeSender({});
        m_pLayerHost->Detach();
        DestroyLayerPrintManager();
    }
    // Leave the registry first: nobody may reach a window being torn down.
    m_pRegistryEntry.reset();
    GetInfoItems().SetListener({});
    // The machine's threads end before the store they read goes.
    m_pUvIdleTimer.reset();
    m_pTestPrints.reset();
    m_pPrintRoad.reset();
    m_pMachine.reset();
    FreeInkAlarmState();
    // The frame is the store's last user.
    if (m_pParam) CGlobalParam::DestroyInstance();
}

int CMainFrame::OnCreate() {
    m_pParam = CGlobalParam::GetInstance();
    if (!m_pParam) return -1;
    m_pMachine = std::make_unique<MachineControl>(*m_pParam, this, this);
    m_pTestPrints = std::make_unique<TestPrintCommands>(
        *m_pMachine, [this](uint8_t op) { return TryEnterTestPrint(op); });
    m_pJog = std::make_unique<FrameJog>(*m_pMachine, *m_pParam);

    m_pRegistryEntry = std::make_unique<platform::WindowRegistryEntry>(
        windowTitle().toStdString(), platform::qt::UiThreadDispatcher());
    if (m_pRegistryEntry->IsOpen()) {
        m_pRegistryEntry->SetProp(g_strInstanceProp, 1);
        m_pRegistryEntry->SetHandler(
            [this](const platform::WindowMessage& message) { return OnWindowMessage(message); });
        // Others see the title once the window shows: whoever finds the
        // program by its title finds a window already shown.
        connect(this, &QWidget::windowTitleChanged, this, [this](const QString& title) {
            if (isVisible()) m_pRegistryEntry->SetTitle(title.toStdString());
        });
        ReportShowState();
    } else {
        // Not fatal: the program works, only a second start and the driver
        // plug-in cannot find it.
        std::fprintf(stderr, "Stelmar: the window registry folder %s cannot be used\n",
                     platform::WindowRegistryFolder().c_str());
        m_pRegistryEntry.reset();
    }

    setWindowIcon(command_icons::Application());
    CreateMenus();
    if (!CreateToolBars()) return -1;
    WireJogButtons();
    CreateStatusBar();
    InitShortcutBar();
    if (!CreateDockingBars()) return -1;
    InitMachine();
    StartTimers();
    new DriverJobService(*this);  // a child of the frame
    return 0;
}

void CMainFrame::InitMachine() {
    SetToolbarChecks();
    m_pMachine->Gate().SetState(MS_OFFLINE);
    std::unique_ptr<CVornDeviceInterface> device =
        m_deviceFactory ? m_deviceFactory()
                        : std::unique_ptr<CVornDeviceInterface>(CVornDeviceInterface::Create(this));
    m_pMachine->SetDevice(std::move(device));
    if (m_pParam->Intercommunication > 0) {
        m_pMachine->Gate().FillAllowedOps(m_pParam->OfflineDebugMode);
        g_evtStatusThreadExit.Reset();
        if (m_pParam->OfflineDebugMode == 0) m_pMachine->StartStatusThread();
    }
    SetPrinterState(TXT_OFFLINE);
    InitPrintRoad();
}

void CMainFrame::StartTimers() {
    if (m_pParam->UVLampCtrl == 1 && m_pParam->UvLampType != 1) {
        m_pUvIdleTimer = std::make_unique<UvIdleTimer>(*m_pMachine);
        m_pUvTimer = new QTimer(this);
        if (IsV3Board(m_pParam->OutputInterface)) {
            connect(m_pUvTimer, &QTimer::timeout, this, [this] { m_pUvIdleTimer->TickV3(); });
            m_pUvTimer->start(UvIdleTimer::kTickMsV3);
        } else {
            connect(m_pUvTimer, &QTimer::timeout, this, [this] { m_pUvIdleTimer->Tick(); });
            m_pUvTimer->start(UvIdleTimer::kTickMs);
        }
    }
    m_pPrintTimeTimer = new QTimer(this);
    connect(m_pPrintTimeTimer, &QTimer::timeout, this, [this] {
        if (GetStateTextId() == TXT_PRINTING)
            g_printSeconds = g_printSeconds + kPrintTimeTickMs / 1000.0;
        else
            g_printSeconds = 0.0;
    });
    m_pPrintTimeTimer->start(kPrintTimeTickMs);
    m_pCommandStateTimer = new QTimer(this);
    connect(m_pCommandStateTimer, &QTimer::timeout, this, [this] {
        UpdateCommandStates();
        ShowPrintRoadState();
        ShowBoardAnswer();
        RunDeferred();
    });
    m_pCommandStateTimer->start(kCommandStateTickMs);
}

// ---- state display ---------------------------------------------------------------

void CMainFrame::OnStateTextChanged(uint16_t /*textId*/) {
    // Any thread: the view follows on the user-interface thread and shows
    // the id current by then, so texts never arrive out of order.
    platform::qt::PostQueued(this, [this] { RefreshStateText(); });
}

void CMainFrame::RefreshStateText() {
    const uint16_t id = GetStateTextId();
    if (m_pStateView) m_pStateView->SetStateText(id);
    const QString text = QString::fromStdString(platform::LoadStringRes(id));
    if (m_pMessageField) m_pMessageField->setText(text);
    if (m_pStateField) {
        m_pStateField->setText(text);
        QPalette palette = m_pStateField->palette();
        palette.setColor(QPalette::WindowText, CStateView::StateColour(id));
        m_pStateField->setPalette(palette);
    }
}

void CMainFrame::CreateStatusBar() {
    // The message pane: the machine state, covered by a menu item's prompt
    // while the pointer is on it. The state also has a field of its own
    // that prompts do not touch, and the running job's progress one beside
    // it.
    m_pMessageField = new QLabel;
    m_pMessageField->setObjectName(QStringLiteral("MessageField"));
    statusBar()->addWidget(m_pMessageField, 1);
    m_pProgressField = new QLabel;
    m_pProgressField->setObjectName(QStringLiteral("ProgressField"));
    statusBar()->addPermanentWidget(m_pProgressField);
    m_pProgressField->setVisible(false);
    m_pFinalStepsField = new QLabel(tr(kFinalStepsText));
    m_pFinalStepsField->setObjectName(QStringLiteral("FinalStepsField"));
    statusBar()->addPermanentWidget(m_pFinalStepsField);
    m_pFinalStepsField->setVisible(false);
    m_pBoardField = new QLabel;
    m_pBoardField->setObjectName(QStringLiteral("BoardField"));
    QPalette warning = m_pBoardField->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    m_pBoardField->setPalette(warning);
    statusBar()->addPermanentWidget(m_pBoardField);
    m_pBoardField->setVisible(false);
    m_pStateField = new QLabel;
    m_pStateField->setObjectName(QStringLiteral("StateField"));
    m_pStateField->setMinimumWidth(160);
    m_pStateField->setAlignment(Qt::AlignCenter);
    QFont bold = m_pStateField->font();
    bold.setBold(true);
    m_pStateField->setFont(bold);
    statusBar()->addPermanentWidget(m_pStateField);
}

void CMainFrame::ShowJobProgress(const QString& text) {
    if (!m_pProgressField) return;
    // One line that does not wrap: the bar gives the field its whole text's
    // width before the message pane gets any.
    m_pProgressField->setText(text);
    m_pProgressField->setVisible(!text.isEmpty());
}

void CMainFrame::ShowStatusMessage(unsigned stringId) {
    platform::qt::PostQueued(
        this, [this, stringId] {
            if (m_pStateView)
                m_pStateView->ShowTransientText(
                    QString::fromStdString(platform::LoadStringRes(static_cast<int>(stringId))));
        });
}

// ---- frame commands across threads -------------------------------------------------

void CMainFrame::PostFrameCommand(int code, intptr_t arg) {
    platform::qt::PostQueued(this, [this, code, arg] { OnFrameCommand(code, arg); });
}

int CMainFrame::SendFrameCommand(int code, intptr_t arg) {
    // A print command that is sent has a caller that waits for its answer.
    const auto run = [this](int code, intptr_t arg) {
        return code == FRAMECMD_PRINT ? PrintCommand(true, arg) : OnFrameCommand(code, arg);
    };
    if (platform::IsUiThread()) return run(code, arg);
    struct Call {
        platform::Event done{true, false};
        int result = -1;
    };
    auto call = std::make_shared<Call>();
    platform::qt::PostQueued(this, [run, code, arg, call] {
        call->result = run(code, arg);
        call->done.Set();
    });
    // Not a blocking queued call: the window may be closing and waiting for
    // this very thread, and then the command never runs.
    while (!call->done.Wait(100))
        if (m_bClosing) return -1;
    return call->result;
}

// ---- closing ----------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!OnClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool CMainFrame::OnClose() {
    if (m_bClosed) return true;
    // A close under way waits for the print thread with the window running:
    // another request meanwhile adds nothing.
    if (m_bClosing) return false;
    // Asked inside a box or a wait (a box of a print's end, a start waiting
    // for the board): that routine goes on once this returns, and would go
    // on with the board released. The close is taken when it is over.
    // No start that waits (a hot-folder file, a loop's next copy) is taken
    // before it: its file stays for the next start.
    if (platform::UiNestingDepth() > 0) {
        m_bCloseDeferred = true;
        if (m_pPrintRoad) m_pPrintRoad->SetCloseAsked(true);
        statusBar()->showMessage(DeferredCloseText());
        return false;
    }
    m_bCloseDeferred = false;
    if (!m_pMachine || !MayClose(MachineState())) {
        // The window stays: a start that waited goes on.
        if (m_pPrintRoad) m_pPrintRoad->SetCloseAsked(false);
        platform::MessageBox(CloseRefusalText(MachineState()).toStdString());
        return false;
    }
    m_bClosing = true;
    // A start from now on waits for this copy to end instead of asking it
    // to come to the front.
    if (m_pRegistryEntry) m_pRegistryEntry->SetProp(running_instance::kClosingProp, 1);
    // Its exit event is waited for once a hot-folder thread runs.
    g_bHotFolderQuit = 1;
    if (m_pUvTimer) m_pUvTimer->stop();
    // The machine shows ready while the last print's thread is still in its
    // final steps; it ends first (its boxes still show) and the task list
    // file then holds what the rows show.
    if (m_pPrintRoad) m_pPrintRoad->Stop();
    // The hot folder's file of a print that ended meanwhile is marked as
    // after any print of the folder (a whole one's file is deleted).
    if (m_pPrintRoad) m_pPrintRoad->Hot().FinishAtClose();
    if (m_pTaskView) m_pTaskView->RewriteTaskFile();
    if (m_pParam->Intercommunication > 0) {
        if (m_pParam->OfflineDebugMode == 0) m_pMachine->StopStatusThread();
        if (std::unique_ptr<CVornDeviceInterface> device = m_pMachine->ReleaseDeviceObject()) {
            device->ResetDevice();
            device->ReleaseDevice();
        }
    }
    m_bClosed = true;
    return true;
}

void CMainFrame::RunDeferred() {
    if (m_bClosing) return;
    if (m_bCloseDeferred) {
        // The close waits: what it waits for follows what holds it now (a
        // box answered while a queue's print goes on, a print that ended).
        const QString waitsFor = DeferredCloseText();
        if (statusBar()->currentMessage() != waitsFor) statusBar()->showMessage(waitsFor);
        // A print under way is waited for to its end: the close is then
        // judged by the state the print left.
        if (platform::UiNestingDepth() > 0 || PrintUnderWay()) return;
        m_bCloseDeferred = false;
        statusBar()->clearMessage();
        close();
        return;
    }
    if (platform::UiNestingDepth() > 0) return;
    if (m_pPrintRoad) m_pPrintRoad->Start().RunPendingStart();
}

bool CMainFrame::PrintUnderWay() const {
    if ((m_pPrintRoad && m_pPrintRoad->Threads().Running()) || (m_pMachine && m_pMachine->IsDriverJobActive()))
        return true;
    // A queue job printed, whose queue asks again for its end: the window
    // stays until the queue has heard it.
    auto* driverJobs = findChild<DriverJobService*>();
    return driverJobs && driverJobs->Intake().EndAnswerOwed();
}

QString CMainFrame::DeferredCloseText() const {
    if (platform::UiBoxDepth() > 0) return tr(kCloseDeferred);
    if (PrintUnderWay()) return tr(kCloseDeferredPrint);
    return tr(kCloseDeferredStep);
}

QString CMainFrame::CloseRefusalText(uint8_t state) {
    switch (state) {
        case MS_FLASHING:
            return tr(kCloseRefusedFlashing);
        case MS_AT_FLASH_POS:
            return tr(kCloseRefusedAtFlash);
        case MS_FLASH_RETURNING:
            return tr(kCloseRefusedReturning);
        // The states in which the gate takes the operator's Cancel.
        case MS_PRINTING:
        case MS_PAUSE_REQUESTED:
        case MS_CONTINUE_REQUESTED:
        case MS_PAUSED:
            return tr(kCloseRefusedPrinting);
        default:
            return tr(kCloseRefused);
    }
}

void CMainFrame::ShowBoardAnswer() {
    if (!m_pBoardField || !m_pMachine) return;
    // A step asked of the board names what waits on it; the board's silence alone
    // says only that it does not answer.
    int id = 0;
    if (const int step = m_pMachine->UnansweredStepText())
        id = step;
    else if (!m_pMachine->BoardAnswering())
        id = kStrBoardNotAnswering;
    const QString text = id ? QString::fromStdString(platform::LoadStringRes(id)) : QString();
    if (m_pBoardField->text() != text) m_pBoardField->setText(text);
    m_pBoardField->setVisible(!text.isEmpty());
}

void CMainFrame::ShowPrintRoadState() {
    if (m_pFinalStepsField)
        m_pFinalStepsField->setVisible(m_pPrintRoad && m_pPrintRoad->Start().FinalStepsRunning());
}

// ---- window registry ------------------------------------------------------------------

void CMainFrame::SetMessageHandler(std::string_view registeredName, MessageHandler handler) {
    m_messageHandlers[platform::RegisterWindowMessage(registeredName)] = std::move(handler);
}

int64_t CMainFrame::OnWindowMessage(const platform::WindowMessage& message) {
    switch (message.msg) {
        case platform::kMsgShowWindow:
            return OnShowWindowRequest(static_cast<platform::ShowState>(message.wParam));
        case platform::kMsgClose:
            close();
            return 0;
        default:
            break;
    }
    auto it = m_messageHandlers.find(message.msg);
    return it == m_messageHandlers.end() ? 0 : it->second(message);
}

int64_t CMainFrame::OnShowWindowRequest(platform::ShowState state) {
    // A window on its way out does not come back to the front.
    if (m_bClosing) return 0;
    switch (state) {
        case platform::ShowState::Hidden:
            hide();
            return 1;
        case platform::ShowState::Minimized:
            showMinimized();
            return 1;
        case platform::ShowState::Normal:
            showNormal();
            break;
        case platform::ShowState::Maximized:
            showMaximized();
            break;
        default:
            return 0;
    }
    raise();
    activateWindow();
    return 1;
}

void CMainFrame::ReportShowState() {
    if (!m_pRegistryEntry) return;
    platform::ShowState state = platform::ShowState::Hidden;
    if (isVisible()) {
        if (isMinimized())
            state = platform::ShowState::Minimized;
        else if (isMaximized())
            state = platform::ShowState::Maximized;
        else
            state = platform::ShowState::Normal;
    }
    m_pRegistryEntry->SetShowState(state);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ReportShowState();
    // Another language module: the views' texts made in code follow it.
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ReportShowState();
    if (m_pRegistryEntry) m_pRegistryEntry->SetTitle(windowTitle().toStdString());
}

void CMainFrame::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    ReportShowState();
}
