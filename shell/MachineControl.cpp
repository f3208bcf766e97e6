#include "shell/MachineControl.h"

#include <QCoreApplication>
#include <utility>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "device/CDevicePCIE.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/PcieCard.h"
#include "device/ReplyWait.h"
#include "engine/DriverJobState.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "shell/BoardReplies.h"
#include "shell/DeviceStatusThread.h"
#include "shell/DeviceStatusThreadUsb.h"
#include "shell/FrameGlobals.h"
#include "shell/InfoItemList.h"
#include "shell/InkAlarmState.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"

namespace {

// A text of the machine's alarms in the language in use.
std::string Text(const char* chinese) {
    return QCoreApplication::translate("MachineControl", chinese).toStdString();
}

// The exit event is waited for in steps of this length.
constexpr int kThreadExitStepMs = 1000;

// Strings of the print commands.
constexpr int kStrCancelQuestion = 7;  // 是否取消当前打印任务！
constexpr int kStrResetQuestion = 8;   // 是否确定复位！
constexpr int kStrLowInkQuestion = 62303;

constexpr unsigned kQuestion = platform::MB_YESNO | platform::MB_ICONWARNING;

bool Ask(const std::string& text) {
    return platform::MessageBox(text, "", kQuestion) == platform::IDYES;
}

// Questions of continue stand one to a line.
void AppendLine(std::string& message, const std::string& text) {
    if (!message.empty()) message += "\n";
    message += text;
}

// What the status bar says of a step the board did not answer.
constexpr int kStrReturnUnanswered = 62641;
constexpr int kStrFlashUnanswered = 62680;
constexpr int kStrMoisturizeUnanswered = 62681;
constexpr int kStrPurgeUnanswered = 62810;

// The state in which the move to the flash position waits for the board's
// answer.
bool AwaitsFlashStart(uint8_t state) { return state == MS_FLASHING; }

// The state in which the moisturizing waits for the board's answer.
bool AwaitsMoisturizing(uint8_t state) { return state == MS_MOISTURIZE_REQUESTED; }

// The states in which a return from the flash position waits for the
// board's answer: returning (the gate's return), and at the flash position
// (a print start returns without the gate).
bool AwaitsReturn(uint8_t state) { return state == MS_FLASH_RETURNING || state == MS_AT_FLASH_POS; }

}  // namespace

MachineControl::MachineControl(CGlobalParam& param, MachineStateDisplay* display,
                               FrameCommandSink* frame)
    : m_param(param),
      m_pFrame(frame),
      m_gate(display, [&param] { return param.OfflineDebugMode; }),
      m_queryNow(platform::Clock::NowMs),
      m_flashStart({CMD_FLASH_START, MSG_FLASH_STARTED, AwaitsFlashStart, kStrFlashUnanswered}, kBoardAnswerMs, kReturnRetryMs),
      m_flashReturn({CMD_FLASH_STOP, MSG_FLASH_STOPPED, AwaitsReturn, kStrReturnUnanswered}, kBoardAnswerMs, kReturnRetryMs),
      m_moisturize({CMD_MOISTURIZE, MSG_MOISTURIZE_STARTED, AwaitsMoisturizing, kStrMoisturizeUnanswered}, kBoardAnswerMs, kReturnRetryMs) {}

MachineControl::~MachineControl() { StopStatusThread(); }

void MachineControl::SetDevice(std::unique_ptr<CVornDeviceInterface> device) {
    m_pDevice = std::move(device);
}

std::unique_ptr<CVornDeviceInterface> MachineControl::ReleaseDeviceObject() {
    return std::move(m_pDevice);
}

int MachineControl::SendCommand(int code, int p1, int p2, int p3, int p4, int p5) {
    // Without a board object the machine stays offline and sends nothing.
    if (!m_pDevice) return -1;
    return m_pDevice->SendCommand(code, p1, p2, p3, p4, p5);
}

bool MachineControl::BoardConnected() const {
    if (!m_pDevice || m_pDevice->GetConnectState() != kConnected) return false;
    const auto* pcie = dynamic_cast<const CDevicePCIE*>(m_pDevice.get());
    if (!pcie) return true;
    const auto usable = [](const PcieCard* card) { return card == nullptr || card->IsOpen(); };
    return usable(pcie->Card0()) && usable(pcie->Card1());
}

bool MachineControl::IsBoardMessage(int messageCode) {
    return messageCode != MSG_NONE && messageCode != MSG_STOP && messageCode != MSG_NO_BOARD;
}

bool MachineControl::BoardAnswering() const {
    const int64_t since = m_unheardSinceMs.load();
    return since == kHeard || m_queryNow() - since < kBoardAnswerMs;
}

void MachineControl::NoteAnswerOwed() {
    // A board not connected owes nothing: the machine shows it offline.
    // Marked before the command goes out: an answer read at once clears the
    // mark rather than coming before it.
    if (!BoardConnected()) return;
    int64_t heard = kHeard;
    m_unheardSinceMs.compare_exchange_strong(heard, m_queryNow());
}

int MachineControl::SendOwnQuery(int code, int p1) {
    NoteAnswerOwed();
    return SendCommand(code, p1);
}

std::function<void()> MachineControl::FrameAction(const std::function<void()>& action) const {
    std::lock_guard lock(m_frameActionMutex);
    return action;
}

void MachineControl::SetPrintStart(std::function<void()> printStart) {
    std::lock_guard lock(m_frameActionMutex);
    m_printStart = std::move(printStart);
}

void MachineControl::SetLayerPrintStop(std::function<void()> stop) {
    std::lock_guard lock(m_frameActionMutex);
    m_layerPrintStop = std::move(stop);
}

void MachineControl::RunPrintStart() {
    if (const auto start = FrameAction(m_printStart)) start();
}

// ---- status threads ---------------------------------------------------------

bool MachineControl::StartStatusThread() {
    if (m_statusThread.joinable() || !m_pDevice) return false;
    g_bStatusThreadQuit = 0;
    g_evtStatusThreadExit.Reset();
    if (m_param.OutputInterface == kBoardUsb)
        m_statusThread = std::thread([this] { DeviceStatusThreadUsb(*this).Run(); });
    else
        m_statusThread = std::thread([this] { DeviceStatusThread(*this).Run(); });
    return true;
}

void MachineControl::StopStatusThread() {
    if (!m_statusThread.joinable()) return;
    g_bStatusThreadQuit = 1;
    // Every wait of the thread is short and watches the flag, so the event
    // comes; meanwhile the user interface keeps running.
    while (WaitAnyPumping({&g_evtStatusThreadExit}, kThreadExitStepMs) != 0) {
    }
    m_statusThread.join();
}

// ---- flash, return, cleaning -------------------------------------------------

void MachineControl::OnFlashSpray() {
    if (!TryEnterOperation(OP_FLASH)) return;
    SendCommand(CMD_SET_FLASH, m_param.FlashFrequency, 100 - 10 * m_param.FlashIntensity);
    SendAskedStep(CMD_FLASH_START);
}

void MachineControl::OnCleanReturn() {
    if (!TryEnterOperation(OP_FLASH_RETURN)) return;
    SendFlashReturn();
}

void MachineControl::SendFlashReturn() { SendAskedStep(CMD_FLASH_STOP); }

void MachineControl::SendAskedStep(int command) {
    for (AskedStep* step : {&m_flashStart, &m_flashReturn, &m_moisturize})
        if (step->Command() == command) step->Asked(m_queryNow());
    SendOwnQuery(command);
}

bool MachineControl::FlashReturnUnanswered() const { return m_flashReturn.Unanswered(m_queryNow()); }

bool MachineControl::FlashStartUnanswered() const { return m_flashStart.Unanswered(m_queryNow()); }

int MachineControl::UnansweredStepText() const {
    // What the status bar says follows the state: a step the machine no
    // longer waits in (it went offline meanwhile) is not said.
    const int64_t now = m_queryNow();
    const uint8_t state = MachineState();
    for (const AskedStep* step : {&m_flashReturn, &m_flashStart, &m_moisturize})
        if (step->UnansweredIn(state, now)) return step->UnansweredText();
    const int64_t purgeStep = m_purgeStepSinceMs.load();
    if (purgeStep != kNoPurgeStep && now - purgeStep >= kBoardAnswerMs) return kStrPurgeUnanswered;
    return 0;
}

void MachineControl::FollowUpAskedSteps(int messageCode) {
    for (AskedStep* step : {&m_flashStart, &m_flashReturn, &m_moisturize})
        if (step->FollowUp(messageCode, IsBoardMessage(messageCode), MachineState(), m_queryNow()))
            SendOwnQuery(step->Command());
}

bool MachineControl::TakeLateAnswer(int messageCode) {
    return m_flashStart.TakeLateAnswer(messageCode) || m_flashReturn.TakeLateAnswer(messageCode) ||
           m_moisturize.TakeLateAnswer(messageCode);
}

void MachineControl::OnAutoClean() {
    if (!TryEnterOperation(OP_CLEAN)) return;
    // During a print the engine starts the cleaning itself when it sees
    // the cleaning state between passes.
    const bool fromReady = m_gate.Snapshot().prevState == MS_READY;
    m_bAutoCleanFromReady = fromReady ? 1 : 0;
    if (fromReady) SendCommand(CMD_PURGE_START);
    m_gate.SetState(MS_CLEANING, TXT_CLEANING);
}

void MachineControl::OnAutoCleanStop() {
    if (!TryEnterOperation(OP_PURGE_STOP)) return;
    SendCommand(CMD_PURGE_STOP);
    if (m_bAutoCleanFromReady) m_gate.SetState(MS_READY, TXT_READY);
}

bool MachineControl::Purge(uint8_t op, bool useGate, const std::function<bool()>& aborted,
                           int& error) {
    error = PURGE_OK;
    if (useGate && !TryEnterOperation(op)) {
        error = PURGE_REFUSED;
        return true;
    }
    struct Step {
        int code;
        platform::Event* done;
    };
    const Step steps[] = {
        {CMD_PURGE_START, &g_evtPurgeStep1Done},
        {CMD_PURGE_STEP2, &g_evtPurgeStep2Done},
        {CMD_PURGE_STOP, &g_evtPurgeStep3Done},
    };
    for (const Step& step : steps) step.done->Reset();
    g_evtMsg1908.Reset();

    // While a step waits for its report the status bar names it; the mark
    // goes with the purge however it ends.
    struct StepMark {
        std::atomic<int64_t>& since;
        ~StepMark() { since.store(kNoPurgeStep); }
    } mark{m_purgeStepSinceMs};
    for (const Step& step : steps) {
        // A step this board has no frame for (the USB frame board has none
        // for the purge), or that it did not take, is never reported done:
        // the purge is skipped from there rather than waited for for good.
        // The board owes the step its report: a board silent meanwhile is
        // seen not to answer, and its silence does not count to the bound.
        NoteAnswerOwed();
        if (SendCommand(step.code) <= 0) break;
        m_purgeStepSinceMs.store(m_queryNow());
        int answeredMs = 0;
        for (;;) {
            const uint8_t state = MachineState();
            if (state == MS_OFFLINE || state == MS_CONNECTING) {
                error = PURGE_OFFLINE;
                return false;
            }
            if (aborted && aborted()) {
                error = PURGE_ABORTED;
                return false;
            }
            const int index = WaitAnyPumping({step.done, &g_evtMsg1908}, kPurgeStepSliceMs);
            if (index == 0) break;
            if (index == 1) {
                if (m_param.IsDebug) WriteTestLog("command.log", "Purge error return!", true);
                error = PURGE_BOARD_ERROR;
                return false;
            }
            if (BoardAnswering()) answeredMs += kPurgeStepSliceMs;
            if (answeredMs >= kPurgeStepBoundMs) {
                // Its report was lost (the board silent a while): the board
                // answers, but the step is not asked for again.
                error = PURGE_UNANSWERED;
                m_gate.RestoreKeptState();
                return false;
            }
        }
    }
    m_gate.RestoreKeptState();
    return true;
}

// ---- board exchanges -----------------------------------------------------------

void MachineControl::DetectHeight() {
    if (MachineState() != MS_READY || !m_pDevice) return;
    ReplyWait reply{MSG_HEIGHT_DETECTED};
    m_pDevice->SendMotionCommand(CMD_DETECT_HEIGHT, 0, 32);
    // A board that did not answer leaves the height unknown: the operator
    // reads that, as from the panes' detection.
    if (WaitAnyPumping({&reply.Event()}, kHeightDetectTimeoutMs) != 0) {
        platform::MessageBox(platform::LoadStringRes(platform::text::kTimeOut), std::string(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    if (board_reply::HeightDetectResult(reply.Answer()) == 0)
        platform::MessageBox(platform::LoadStringRes(platform::text::kDetectError));
}

void MachineControl::RunHeadCycle() {
    if (MachineState() != MS_CLEANING) return;
    SendCommand(CMD_HEAD_CYCLE);
    SleepPumping(2000);
    SendCommand(CMD_CLEAN_UNIT_FORWARD);
    SleepPumping(200);
    SendCommand(CMD_CLEAN_UNIT_BACKWARD);
    SleepPumping(2000);
    SendCommand(CMD_HEAD_CYCLE);
}

void MachineControl::QueryMainInkLevels() {
    if (m_inkQuery.TryAsk(m_queryNow())) SendOwnQuery(CMD_QUERY_MAIN_INK, 255);
}

void MachineControl::QueryMainInkLevels2() {
    if (m_subInkQuery.TryAsk(m_queryNow())) SendOwnQuery(CMD_QUERY_SUB_INK, 255);
}

void MachineControl::NoteQueryAnswer(int messageCode, const DeviceReplyBlock& answer) {
    // Any message of the board is an answer: it is there and speaks. A board
    // gone is no silence of a board (the machine shows offline).
    if (IsBoardMessage(messageCode) || messageCode == MSG_NO_BOARD) m_unheardSinceMs.store(kHeard);
    if (messageCode == MSG_MAIN_TANK_LEVELS || messageCode == MSG_SUB_TANK_LEVELS ||
        messageCode == MSG_START_KEY) {
        std::lock_guard<std::mutex> lock(m_postedMutex);
        if (messageCode == MSG_MAIN_TANK_LEVELS) m_posted.mainTankLevels = board_reply::MainTankLevels(answer);
        if (messageCode == MSG_SUB_TANK_LEVELS) m_posted.subTankLevels = board_reply::SubTankLevels(answer);
        if (messageCode == MSG_START_KEY) m_startKeyStation = board_reply::StartKeyStation(answer);
    }
    if (messageCode == MSG_MAIN_TANK_LEVELS) m_inkQuery.Answered();
    if (messageCode == MSG_SUB_TANK_LEVELS) m_subInkQuery.Answered();
    if (messageCode == MSG_SYSTEM_ALARMS) m_alarmQuery.Answered();
}

MachineControl::PostedAnswers MachineControl::Posted() const {
    std::lock_guard<std::mutex> lock(m_postedMutex);
    return m_posted;
}

std::optional<uint8_t> MachineControl::TakeStartKeyStation() {
    std::lock_guard<std::mutex> lock(m_postedMutex);
    return std::exchange(m_startKeyStation, std::nullopt);
}

void MachineControl::QuerySystemAlarm() {
    if (m_alarmQuery.TryAsk(m_queryNow())) SendOwnQuery(CMD_QUERY_SYSTEM_ALARM);
}

void MachineControl::ResetBoardIfIdle() {
    if (!m_pDevice) return;
    if (BoardConnected() && MachineState() != MS_PRINTING) SendCommand(CMD_RESET_BOARD);
}

void MachineControl::ReconnectBoard() {
    if (g_bStatusThreadQuit || !TryEnterOperation(OP_RESET)) return;
    if (!m_pDevice || BoardConnected()) return;
    while (!g_bStatusThreadQuit) {
        m_gate.SetState(MS_OFFLINE, TXT_OFFLINE);
        m_pDevice->RescanDevices();
        SleepUnlessQuit(kReconnectStepMs, g_bStatusThreadQuit);
        if (BoardConnected()) break;
    }
}

bool MachineControl::BoardResetUnanswered() const {
    {
        std::lock_guard lock(m_resetMutex);
        if (!m_unansweredResetAt || platform::Clock::NowMs() - *m_unansweredResetAt < kResetAnswerMs)
            return false;
    }
    return MachineState() == MS_CONNECTING && BoardConnected();
}

void MachineControl::NoteBoardInitialised() {
    std::lock_guard lock(m_resetMutex);
    m_unansweredResetAt.reset();
}

void MachineControl::InitScraper(uint8_t scraperByte) {
    if (scraperByte == 0) {
        m_nScrapeMode = 1;
        return;
    }
    m_nScrapeMode = 2;
    SendCommand(CMD_SCRAPE_INTERVAL, m_param.ScrapeInt);
    SendCommand(CMD_SCRAPE_INK_PRESS, m_param.ScrapeInkPressSec);
    SendCommand(CMD_SCRAPE_MODE_A, 2);
    SendCommand(CMD_SCRAPE_MODE_B, 2);
}

// ---- lamp powers around a print --------------------------------------------------

bool MachineControl::ReadLampStatus(int& mode, int& right, int& left) {
    ReplyWait reply{MSG_LAMP_STATUS};
    const bool answered =
        SendAndWait(reply.Event(), kLampStatusTimeoutMs, [this] { SendCommand(CMD_LAMP_STATUS); });
    if (!answered) {
        platform::MessageBox(platform::LoadStringRes(kStrLampStatusFailed), "",
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    const DeviceReplyBlock& answer = reply.Answer();
    mode = board_reply::LampMode(answer);
    right = board_reply::LampRightPower(answer);
    left = board_reply::LampLeftPower(answer);
    return true;
}

void MachineControl::RestorePrintLampPower() {
    if (m_param.UVLampCtrl != 1 || m_param.OfflineDebugMode != 0) return;
    int mode = 0, right = 0, left = 0;
    if (!ReadLampStatus(mode, right, left)) return;
    if (right == 0 && left == 0) return;
    if (g_lampSavedLeft == 0) g_lampSavedLeft = left;
    if (g_lampSavedRight == 0) g_lampSavedRight = right;
    const int savedLeft = g_lampSavedLeft;
    const int savedRight = g_lampSavedRight;
    if (left == savedLeft && right == savedRight) return;
    if (m_param.UVVersion != 0) {
        SendCommand(CMD_LAMP_POWER, mode, savedRight, savedLeft);
        return;
    }
    // A lamp is brought to a new power by way of full power.
    const bool driveRight = savedRight > 0 && right > 0 && right != savedRight;
    const bool driveLeft = savedLeft > 0 && left > 0 && left != savedLeft;
    if (driveRight || driveLeft) {
        SendCommand(CMD_LAMP_POWER, mode, driveRight ? 100 : right, driveLeft ? 100 : left);
        SleepPumping(1500);
    }
    SendCommand(CMD_LAMP_POWER, mode, savedRight, savedLeft);
}

void MachineControl::LowerIdleLampPower() {
    if (m_param.UVLampCtrl != 1 || m_param.OfflineDebugMode != 0) return;
    int mode = 0, right = 0, left = 0;
    if (!ReadLampStatus(mode, right, left)) return;
    if (right == 0 && left == 0) return;
    const bool newer = m_param.UVVersion != 0;
    const int limit = newer ? 50 : 60;
    const int idle = newer ? 50 : 40;
    SendCommand(CMD_LAMP_POWER, mode, right > limit ? idle : right, left > limit ? idle : left);
}

// ---- print commands ---------------------------------------------------------------

void MachineControl::OnPrintPause() { TryEnterOperation(OP_PAUSE); }

int MachineControl::QueryInput(int target, int group, int input) {
    ReplyWait reply{MSG_INPUTS};
    const bool answered = SendAndWait(reply.Event(), kInputQueryTimeoutMs,
                                      [&] { SendCommand(CMD_QUERY_INPUTS, target, group, input); });
    if (!answered) return -1;
    return board_reply::QueriedInput(reply.Answer()) != 0 ? 1 : 0;
}

void MachineControl::OnPrintContinue() {
    struct Latch {
        std::atomic<int>* flag;
        bool enabled;
        int target, group, input;
        std::string text;
    };
    const Latch latches[] = {
        {&g_bMediaOutAlarm, m_param.AlarmFeedingMediaSW == 1, 32, 3, 1,
         platform::LoadStringRes(kStrMediaOutQuestion)},
        {&g_bWasteTankAlarm, m_param.AlarmWasteTankSensorSW == 1, 64, 2, 4,
         platform::LoadStringRes(kStrWasteTankQuestion)},
        {&g_bDoorOpen, true, 32, 2, 5, platform::LoadStringRes(kStrDoorQuestion)},
        {&g_bSafetyGratingAlarm, true, 64, 2, 6,
         Text(QT_TRANSLATE_NOOP("MachineControl", "X安全光栅已触发！"))},
    };
    std::string message;
    bool ask = false;
    for (const Latch& latch : latches) {
        if (!*latch.flag || !latch.enabled) continue;
        const int active = QueryInput(latch.target, latch.group, latch.input);
        if (active < 0) continue;
        if (active == 0) {
            *latch.flag = 0;
            continue;
        }
        AppendLine(message, latch.text);
        ask = true;
    }
    InkAlarmState* ink = GetInkAlarmState();
    if (ink->AnyPumpOvertime()) {
        if (!Ask(Text(QT_TRANSLATE_NOOP("MachineControl",
                                        "主墨泵超时报警！\n是否清除此报警并继续打印？"))))
            return;
        ink->Reset();
    }
    if (g_bEcpTimeout) {
        AppendLine(message, Text(QT_TRANSLATE_NOOP("MachineControl", "ECP板超时！")));
        g_bEcpTimeout = 0;
        ask = true;
    }
    if (ask && !Ask(message)) return;
    if (m_param.lackInkStopPrint && g_lowInkShown && g_lowInkState < 2) {
        g_lowInkState = 2;
        if (!Ask(platform::LoadStringRes(kStrLowInkQuestion))) return;
    }
    GetInfoItems().alarmShown = false;
    if (TryEnterOperation(OP_CONTINUE)) SendCommand(CMD_CONTINUE_PRINT);
}

bool MachineControl::OnPrintCancel() {
    const uint8_t state = MachineState();
    if ((state == MS_PRINTING || state == MS_PAUSE_REQUESTED) &&
        !Ask(platform::LoadStringRes(kStrCancelQuestion)))
        return false;
    // Past the question the operator wants it ended, also where the gate
    // has no print to cancel (a layered print between its layers).
    if (!TryEnterOperation(OP_CANCEL)) return true;
    g_bPrintCancelled = 1;
    if (const std::shared_ptr<DriverJobState> job = DriverJob()) job->Cancel();
    return true;
}

bool MachineControl::CancelPrintFromQueue() {
    if (!TryEnterOperation(OP_CANCEL)) return false;
    g_bPrintCancelled = 1;
    return true;
}

void MachineControl::SetDriverJob(std::shared_ptr<DriverJobState> job) {
    std::lock_guard lock(m_driverJobMutex);
    m_bDriverJob = job != nullptr ? 1 : 0;
    m_pDriverJob = std::move(job);
}

std::shared_ptr<DriverJobState> MachineControl::DriverJob() const {
    std::lock_guard lock(m_driverJobMutex);
    return m_pDriverJob;
}

int MachineControl::OnPrintReset() {
    GetInfoItems().alarmShown = false;
    bool confirmedWhilePrinting = false;
    const uint8_t state = MachineState();
    if (state == MS_PRINTING || state == MS_PAUSE_REQUESTED) {
        if (!Ask(platform::LoadStringRes(kStrResetQuestion))) return 0;
        confirmedWhilePrinting = state == MS_PRINTING;
    }
    if (const auto stop = FrameAction(m_layerPrintStop)) stop();
    return ReconnectAndReset(!confirmedWhilePrinting);
}

int MachineControl::ResetAfterAbort() {
    GetInfoItems().alarmShown = false;
    return ReconnectAndReset(true);
}

int MachineControl::ReconnectAndReset(bool resetBoard) {
    const int tries = m_param.OfflineDebugMode == 1 ? 1 : 3;
    if (g_bStatusThreadQuit) return 0;
    if (!TryEnterOperation(OP_RESET)) return 0;
    {
        // This reset waits for its own answer, or for none.
        std::lock_guard lock(m_resetMutex);
        m_unansweredResetAt.reset();
    }
    if (!m_pDevice) return 0;
    for (int attempt = 0; !BoardConnected() && attempt < tries; ++attempt) {
        if (g_bStatusThreadQuit) return 0;
        if (attempt == 0) m_gate.SetState(MS_OFFLINE, TXT_OFFLINE);
        m_pDevice->RescanDevices();
        SleepUnlessQuit(kReconnectStepMs, g_bStatusThreadQuit);
    }
    if (!BoardConnected()) return 0;
    // A reset confirmed while printing leaves the pipe and the board to the
    // print thread, which resets again once the aborted job has ended.
    if (resetBoard) {
        m_pDevice->ResetDevicePipe();
        SendCommand(CMD_RESET_BOARD);
        std::lock_guard lock(m_resetMutex);
        m_unansweredResetAt = platform::Clock::NowMs();
    }
    return 1;
}

// ---- board keys ---------------------------------------------------------------------

bool MachineControl::EnterBoardJog(int /*jogId*/) {
    // A board jog from the flash position comes back there; the mark is
    // only kept when the jog is allowed, so a refused jog leaves no trace.
    bool marked = false;
    m_gate.Modify([&marked](MachineStateBlock& b) {
        if (b.state == MS_AT_FLASH_POS && !b.jogAtFlashPos) {
            b.jogAtFlashPos = true;
            marked = true;
        }
    });
    if (TryEnterOperation(OP_MOVE)) return true;
    if (marked) m_gate.Modify([](MachineStateBlock& b) { b.jogAtFlashPos = false; });
    return false;
}

void MachineControl::EndBoardJog() {
    m_gate.Modify([](MachineStateBlock& b) {
        if (b.jogAtFlashPos) {
            b.jogAtFlashPos = false;
            b.Set(MS_AT_FLASH_POS, TXT_FLASH);
        } else {
            b.Set(MS_READY, TXT_READY);
        }
    });
}
