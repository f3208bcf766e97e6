#include "shell/PrintStart.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "config/TestLog.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "shell/BoardReplies.h"
#include "shell/DriverJobGlobals.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintRoadTasks.h"
#include "tasks/CutPrintRegion.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kMedia = 6;

enum : int {
    kStrCopiesOverMedia = 22,
    kStrStripMultiMedia = 27,
    kStrNoTask = 204,
    kStrSkipWhiteWithStrip = 206,
    kStrColoursNotHeads = 207,
    kStrWidthOutOfRange = 209,
    kStrMediumNarrow = 989,
    kStrFileChanged = 4152,
    kStrModeNotForFile = 4165,
    kStrWiderThanMedia = 4147,
    kStrCollisionResume = 4200,
};

constexpr unsigned kInfo = platform::MB_OK | platform::MB_ICONINFORMATION;

void Show(int stringId) { platform::MessageBox(platform::LoadStringRes(stringId), "", kInfo); }

bool AskYesNo(const std::string& text, unsigned icon) {
    return platform::MessageBox(text, "", platform::MB_YESNO | icon) == platform::IDYES;
}

int ListAt(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : 0;
}

int MmToBytes(double mm, int dpi) { return static_cast<int>(mm / kMmPerInch * dpi * 0.125); }

}  // namespace

bool PrintStart::ReadFileStatus(const std::string& path, TaskFileStatus& status) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    status.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
    status.modified = sx.stx_mtime.tv_sec;
    status.size = static_cast<int64_t>(sx.stx_size);
    return true;
}

int PrintStart::TotalWidth(const TaskItem& task) const {
    const CGlobalParam& p = m_road.Param();
    const int bpd = std::max(task.m_nBitsPerDot, 1);
    const int w = static_cast<int>(task.m_nBytesPerRow * task.m_fCutWidth) / bpd;
    const int dpi = task.m_nPrintXDpi;
    const int copies = task.m_nHoriCopies;
    int total = w;
    if (copies > 1 && p.OriginPrintStyle == 1 && p.Origin == 1) {
        const double jobMm = dpi > 0 ? task.m_nBytesPerRow * 8.0 / dpi * kMmPerInch : 0.0;
        int gaps = 0;
        for (int i = 1; i < kMedia; ++i) {
            const int paper = ListAt(p.PaperWidthList, i - 1);
            const int gapMm = paper != 0
                                  ? static_cast<int>(paper - jobMm + ListAt(p.MultiTaskGapHoriList, i))
                                  : ListAt(p.MultiTaskGapHoriList, i);
            gaps += MmToBytes(gapMm, dpi);
        }
        total = gaps + copies * w;
    } else if (copies > 1) {
        std::vector<int> gaps(copies), gapBytes(copies);
        ComputeCopyOffsets(gaps.data(), gapBytes.data(), copies, 1, dpi);
        int sum = 0;
        for (int g : gapBytes) sum += g;
        total = sum + copies * w;
    }
    if (p.Strip == 1) {
        const int s = MmToBytes(p.StripWidth + p.StripTrueWidth, dpi);
        if (p.StripPos == 0 || p.StripPos == 1) total += s;
        if (p.StripPos == 2) total += 2 * s;
    }
    return total;
}

int PrintStart::CarriageRule() const {
    const CGlobalParam& p = m_road.Param();
    if (p.MmPerPulseX <= 0.0) return 0;
    // A position never read counts as the carriage at 0.
    const int carriage = std::max(0, m_road.m_nCarriageXPos.load());
    return static_cast<int>((p.SensorToUvDist - p.HeadToSensorDist - p.MaxAccDist) / p.MmPerPulseX) +
           carriage;
}

int PrintStart::TotalMm(const TaskItem& task, int total) const {
    if (task.m_nPrintXDpi <= 0) return 0;
    return static_cast<int>(total * 8.0 / task.m_nPrintXDpi * kMmPerInch);
}

double PrintStart::MediaSum() const {
    const CGlobalParam& p = m_road.Param();
    double sum = 0.0;
    for (int i = 0; i < kMedia; ++i)
        sum += ListAt(p.MultiTaskGapHoriList, i) + ListAt(p.PaperWidthList, i);
    return sum;
}

int PrintStart::StartPositionStyle0(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const double mmpp = p.MmPerPulseX;
    if (mmpp <= 0.0) return 0;
    if (p.Origin != 1) return CarriageRule();
    const double base = p.OriginPos - p.MaxAccDist - p.HeadToSensorDist;
    if (p.MultiOriginIfSupport == 1) {
        // Any station other than the second counts as the first.
        if (p.MultioriginIfInUse == 1 && p.MultiOriginIndex == 1) {
            const int dpi = std::max(task.m_nPrintXDpi, 1);
            const int step = std::max(1, static_cast<int>(p.RasterRes * 4 / dpi));
            const double widthMm = total * 8.0 / (p.RasterRes * 4.0 / step) * kMmPerInch;
            return static_cast<int>(
                (p.OriginPosX02 - p.MaxAccDist - p.HeadToSensorDist - widthMm) / mmpp);
        }
        return static_cast<int>(base / mmpp);
    }
    const double margin = p.PrinterSeries == "ZRN" && p.IsReversePrint == 0 && p.ZRNIfUseMargin == 1
                              ? p.ZRNMarginX
                              : 0.0;
    return static_cast<int>((base + margin) / mmpp);
}

int PrintStart::StartPositionStyle1(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const double mmpp = p.MmPerPulseX;
    if (mmpp <= 0.0) return 0;
    if (p.Origin != 1) return CarriageRule();
    const int totalMm = TotalMm(task, total);
    const double pp0 = ListAt(p.PaperPosList, 0) - p.HeadToSensorDist - p.MaxAccDist;
    const auto clamp0 = [](int v) { return std::max(v, 0); };
    const int plain = static_cast<int>(pp0 / mmpp);
    if (p.IfTypeset != 1) return plain;
    const int style = p.TypesetStyle;
    if (style == -1) return clamp0(static_cast<int>((p.CustomRigthMargin + pp0) / mmpp));
    if (totalMm - MediaSum() > 0) return clamp0(plain);
    if (style == 1) {
        const int half = (ListAt(p.PaperWidthList, 0) - totalMm) / 2;
        return clamp0(static_cast<int>((half + pp0) / mmpp));
    }
    // 0, 2 and any value the store lets through start at the first medium.
    return clamp0(plain);
}

int PrintStart::StartPosition(const TaskItem& task, int total) const {
    // A style other than the two known prints from where the carriage stands.
    const int style = m_road.Param().OriginPrintStyle;
    if (style == 0) return StartPositionStyle0(task, total);
    if (style == 1) return StartPositionStyle1(task, total);
    return CarriageRule();
}

bool PrintStart::AskDoor() {
    CVornDeviceInterface* device = m_road.Device();
    if (!device) return true;
    const bool answered = SendAndWait(g_evtCmdReply, kDoorQueryMs, [&] {
        device->SendCommand(CMD_QUERY_INPUTS, 32, 2, 5, -1, 0);
    });
    if (!answered) return true;
    if (board_reply::QueriedInput() == 0) {
        g_bDoorOpen = 0;
        return true;
    }
    if (!AskYesNo(platform::LoadStringRes(kStrDoorQuestion), platform::MB_ICONWARNING))
        return false;
    g_bDoorOpen = 1;
    return true;
}

void PrintStart::SetCutRegion(TaskItem& task) const {
    // The cut dialog's request is taken once; without one the task prints whole.
    CutPrintRegion::Instance().ApplyTo(task);
}

void PrintStart::AskCollisionResume(TaskItem& task) const {
    if (!g_bAntiCollisionAlarm || task.m_bResume) return;
    if (platform::MessageBox(platform::LoadStringRes(kStrCollisionResume), "",
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        task.m_bResume = 1;
        task.m_bPowerLost = 1;
    } else {
        task.m_bResume = 0;
    }
    g_bAntiCollisionAlarm = 0;
}

TaskItem* PrintStart::GroupMemberToPrint(TaskItem& task) {
    if (!task.m_bGroup) return &task;
    if (!g_bLoopPrintRunning) {
        m_road.Tasks().OnLoopPrintSetup();
        return nullptr;
    }
    const std::vector<TaskItem> members = m_road.Tasks().CopyGroupMembers();
    const int index = g_nGroupMemberIndex;
    if (!g_bGroupMemberPrint || index < 0 || index >= static_cast<int>(members.size())) {
        Show(kStrNoTask);
        return nullptr;
    }
    m_member = members[static_cast<size_t>(index)];
    return &m_member;
}

bool PrintStart::FileUnchanged(const TaskItem& task) const {
    TaskFileStatus now;
    if (!ReadFileStatus(task.m_strRipPath, now)) return false;
    return now.created == task.m_fileStatus.created &&
           now.modified == task.m_fileStatus.modified && now.size == task.m_fileStatus.size;
}

bool PrintStart::SecondLayerReady(TaskItem& task) const {
    const CGlobalParam& p = m_road.Param();
    const int style = p.WhiteHeadPrintStyle;
    if (p.IfPrintWhite != 1 || (style != 4 && style != 5 && style != 7)) return true;
    if (!task.m_strSecondRipPath.empty()) return true;
    if (!m_road.RunTwoLayerDialog(task)) return false;
    if (task.m_strSecondRipPath.empty()) {
        Show(kStrModeNotForFile);
        return false;
    }
    return true;
}

bool PrintStart::LeaveFlashPosition() const {
    MachineControl& m = m_road.Machine();
    if (m.MachineState() != MS_AT_FLASH_POS) return true;
    if (CVornDeviceInterface* device = m_road.Device()) device->SendCommand(CMD_FLASH_STOP);
    const int64_t end = platform::Clock::NowMs() + kFlashReturnBoundMs;
    while (m.MachineState() != MS_READY) {
        if (m.MachineState() == MS_OFFLINE) return false;
        // A board that never reports the return keeps the print from starting.
        if (platform::Clock::NowMs() >= end) return false;
        SleepPumping(kFlashReturnSliceMs);
    }
    return true;
}

void PrintStart::BackToReady() const { m_road.Machine().Gate().SetState(MS_READY, TXT_READY); }

bool PrintStart::CheckMedia(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const int dpi = task.m_nPrintXDpi;
    if (p.Origin == 1) {
        if (task.m_nHoriCopies > p.NumOfPaper) {
            platform::MessageBox(platform::LoadStringRes(kStrCopiesOverMedia));
            return false;
        }
        const int w0 = task.m_nBytesPerRow / std::max(task.m_nBitsPerDot, 1);
        const int copyMm = dpi > 0 ? static_cast<int>(w0 * 8.0 / dpi * kMmPerInch) : 0;
        for (int i = 0; i < kMedia; ++i) {
            const int paper = ListAt(p.PaperWidthList, i);
            if (paper == 0 || paper >= copyMm) continue;
            char number[16];
            std::snprintf(number, sizeof number, "%d", i + 1);
            platform::MessageBox(number + platform::LoadStringRes(kStrMediumNarrow));
            return false;
        }
        if (p.Strip == 1) {
            platform::MessageBox(platform::LoadStringRes(kStrStripMultiMedia));
            return false;
        }
        if (TotalMm(task, total) - MediaSum() > 0 &&
            !AskYesNo(platform::LoadStringRes(kStrWiderThanMedia), 0))
            return false;
    }
    return true;
}

bool PrintStart::TryEnterTestPrint(uint8_t op) {
    if (!AskDoor()) return false;
    if (m_road.Machine().MachineState() == MS_AT_FLASH_POS) {
        WriteTestLog("command.log", "OnCleanFlashReturn--TestPrintProc", true);
        if (!LeaveFlashPosition()) return false;
    }
    return m_road.Machine().TryEnterOperation(op);
}

// Held by a start from its gate to its print thread's start. Starts run on
// the user-interface thread only; the flag is read by other threads too.
class PrintStart::StartClaim {
public:
    explicit StartClaim(std::atomic<bool>& underWay) : m_underWay(underWay) { m_underWay = true; }
    ~StartClaim() { m_underWay = false; }
    StartClaim(const StartClaim&) = delete;
    StartClaim& operator=(const StartClaim&) = delete;

private:
    std::atomic<bool>& m_underWay;
};

namespace {

// States in which the machine prints (or a print of it pauses, flushes,
// purges or is being cancelled).
bool IsPrintState(uint8_t state) {
    switch (state) {
        case MS_PRINTING:
        case MS_PAUSE_REQUESTED:
        case MS_CONTINUE_REQUESTED:
        case MS_CANCEL_REQUESTED:
        case MS_FLUSH_IN_PRINT:
        case MS_BOARD_FLUSH_IN_PRINT:
        case MS_PAUSED:
        case MS_PURGING_IN_PRINT:
        case MS_SKIP_WHITE_PAUSE:
            return true;
        default:
            return false;
    }
}

// States a start no operator pressed is taken in: ready, at the flash
// position, and offline (where the gate refuses it with its text).
bool IsIdleState(uint8_t state) {
    return state == MS_READY || state == MS_AT_FLASH_POS || state == MS_OFFLINE ||
           state == MS_CONNECTING;
}

}  // namespace

bool PrintStart::PrintUnderWay() const {
    return m_bStarting || m_road.Threads().Busy() || IsPrintState(m_road.Machine().MachineState());
}

bool PrintStart::FinalStepsRunning() const {
    return m_road.Threads().Busy() && !IsPrintState(m_road.Machine().MachineState());
}

PrintStart::Hold PrintStart::HoldNow(bool anyNesting) const {
    if (m_road.Stopping()) return Hold::Closing;
    if (m_bStarting) return Hold::Starting;
    const uint8_t state = m_road.Machine().MachineState();
    if (m_road.Threads().Busy()) return IsPrintState(state) ? Hold::Printing : Hold::FinalSteps;
    if (anyNesting && !IsIdleState(state)) return Hold::Printing;
    if (platform::UiBoxDepth() > 0 || (anyNesting && platform::UiNestingDepth() > 0))
        return Hold::Nested;
    return Hold::None;
}

bool PrintStart::OperatorMayStart(Hold hold) const {
    switch (hold) {
        case Hold::None:
            return true;
        case Hold::Closing:
            return false;  // the window goes: nothing to tell
        case Hold::Starting:
            m_road.StatusText(kStartUnderWay);
            return false;
        case Hold::Printing:
        case Hold::FinalSteps:
            m_road.StatusText(kFinalStepsRunning);
            return false;
        case Hold::Nested:
            m_road.StatusText(kMessageOpen);
            return false;
    }
    return false;
}

bool PrintStart::Abandoned(bool afterGate) const {
    if (!m_road.Stopping()) return false;
    if (afterGate) BackToReady();
    return true;
}

void PrintStart::OnPrintStart() {
    if (m_road.Stopping()) return;
    // The gate first: while the machine prints it refuses with its text.
    if (!m_road.Machine().IsOperationAllowed(OP_PRINT)) return;
    if (!OperatorMayStart(HoldNow(false))) return;
    RunPrintStart();
}

PrintStart::Answer PrintStart::RequestPrintStart() {
    // After the close began nothing starts; the asking thread ends with it.
    if (m_road.Stopping()) return Answer::Taken;
    if (HoldNow(true) != Hold::None) return Answer::Busy;
    if (m_road.Machine().IsOperationAllowed(OP_PRINT)) RunPrintStart();
    return Answer::Taken;
}

void PrintStart::RunPrintStart() {
    MachineControl& m = m_road.Machine();
    CGlobalParam& p = m_road.Param();
    PrintRoadTasks& tasks = m_road.Tasks();
    const StartClaim claim(m_bStarting);
    if (!AskDoor() || Abandoned(false)) return;

    // A layered print prints its own task, whatever the selection.
    TaskItem* running = m_road.LayerTask();
    if (!running) {
        const int row = tasks.GetSelectedTaskIndex();
        running = row >= 0 ? tasks.Task(row) : nullptr;
    }
    if (!running) {
        Show(kStrNoTask);
        return;
    }
    tasks.SetRunningTask(running);
    SetCutRegion(*running);
    AskCollisionResume(*running);
    TaskItem* task = GroupMemberToPrint(*running);
    if (!task) return;
    if (!FileUnchanged(*task)) {
        Show(kStrFileChanged);
        return;
    }
    if (!SecondLayerReady(*task)) return;

    const int total = TotalWidth(*task);
    if (!m_road.Checks().CheckPrintTask(*task, total)) {
        g_bHotFolderJobOk = 0;
        return;
    }
    if (!LeaveFlashPosition() || Abandoned(false)) return;
    if (!m.TryEnterOperation(OP_PRINT)) return;

    g_evtJobEndAck.Reset();
    int start = 0;
    if (p.OriginPrintStyle != 1) start = StartPosition(*task, total);
    if (p.OriginPrintStyle == 1) {
        if (!CheckMedia(*task, total)) return BackToReady();
        start = StartPosition(*task, total);
        if (p.IfTypeset == 1 && p.TypesetStyle == -1 && task->m_nPrintXDpi > 0) {
            const double widthMm =
                task->m_nBytesPerRow * task->m_fCutWidth * 8.0 / task->m_nPrintXDpi * kMmPerInch;
            for (int i = 0; i < kMedia; ++i) {
                const int paper = ListAt(p.PaperWidthList, i);
                if (paper != 0 && widthMm > paper - p.CustomRigthMargin) {
                    Show(kStrWidthOutOfRange);
                    return BackToReady();
                }
            }
        }
        const int startMm =
            static_cast<int>(start * p.MmPerPulseX) + p.HeadToSensorDist + p.MaxAccDist;
        const int endMm = startMm + TotalMm(*task, total);
        if (startMm < p.MaxOrigin || endMm > p.MaxOrigin + p.MaxPrintWidth) {
            Show(kStrWidthOutOfRange);
            return BackToReady();
        }
    }
    if (!m_road.Preparation().PositionBarsForPrint(*task)) return BackToReady();
    if (Abandoned(true)) return;
    g_lowInkState = 0;
    g_bLayerPrintStarted = 1;
    m_road.Threads().StartPrintThread(PrintThreadParam{start});
}

// ---- driver print ---------------------------------------------------------------------

int PrintStart::DriverStartPosition(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const double mmpp = p.MmPerPulseX;
    if (mmpp <= 0.0) return 0;
    if (p.Origin != 1) return CarriageRule();
    if (p.OriginPrintStyle != 1)
        return static_cast<int>((p.OriginPos - p.MaxAccDist - p.HeadToSensorDist) / mmpp);
    const int totalMm = TotalMm(task, total);
    const double sum = MediaSum();
    const double pp0 = ListAt(p.PaperPosList, 0) - p.HeadToSensorDist - p.MaxAccDist;
    double mm = pp0;
    if (totalMm - sum > 0) {
        // Wider than the media: no question, the style places it.
        const double over = totalMm - sum;
        if (p.OverWidthPrintStyle == 1) mm = pp0 - over / 2;
        if (p.OverWidthPrintStyle == 2) mm = pp0 - over;
    } else if (p.IfTypeset == 1) {
        switch (p.TypesetStyle) {
            case -1:
                mm = p.CustomRigthMargin + pp0;
                break;
            case 0:
                mm = pp0 + (sum - totalMm);
                break;
            case 1:
                mm = pp0 + (sum - totalMm) / 2;
                break;
            default:
                break;
        }
    }
    return std::max(static_cast<int>(mm / mmpp), 0);
}

bool PrintStart::StartInOriginRange(const TaskItem& task, int total, int start) const {
    const CGlobalParam& p = m_road.Param();
    const int startMm = static_cast<int>(start * p.MmPerPulseX) + p.HeadToSensorDist + p.MaxAccDist;
    const int endMm = startMm + TotalMm(task, total);
    if (startMm < p.MaxOrigin || endMm > p.MaxOrigin + p.MaxPrintWidth) {
        Show(kStrWidthOutOfRange);
        BackToReady();
        return false;
    }
    return true;
}

bool PrintStart::CheckDriverRange(const TaskItem& task) {
    CGlobalParam& p = m_road.Param();
    if (p.OfflineDebugMode != 0) {
        g_bDriverStreamOk = 1;
        return true;
    }
    const auto refuse = [this] {
        g_bDriverStreamOk = 0;
        Show(kStrWidthOutOfRange);
        BackToReady();
        return false;
    };
    if (!m_road.Checks().CheckPrintXRange(TotalWidth(task), task)) return refuse();
    g_bDriverStreamOk = 1;
    if (p.PrintVer == 5 || p.PrintVer == 7) {
        if (!m_road.Checks().CheckPrintRange(m_road.Checks().JobHeightRows(task, true), task))
            return refuse();
        const double mmPerPulseY = p.GetMmPerPulseY();
        if (p.OriginY != 0 && mmPerPulseY > 0.0) {
            CVornDeviceInterface* device = m_road.Device();
            g_evtMoveDone.Reset();
            device->SendCommand(CMD_SET_Y_MOVE_SPEED, 6);
            device->SendCommand(CMD_MOVE_Y_TO, static_cast<int>(p.OriginPosY / mmPerPulseY));
            // A feed that never reports its end does not hold the window.
            if (WaitAnyPumping({&g_evtMoveDone}, kFlashReturnBoundMs) != 0) return refuse();
        }
    }
    return true;
}

bool PrintStart::StartDriverPrint() {
    MachineControl& m = m_road.Machine();
    CGlobalParam& p = m_road.Param();
    // Flags left from an earlier job never let this one's data through.
    g_bDriverJobChecked = 0;
    g_bDriverStreamOk = 0;
    if (m_road.Stopping()) return false;
    if (!m.IsOperationAllowed(OP_PRINT)) return false;
    // The intake took the job only while nothing held a start: one that
    // came in between is told, and the job refused.
    if (!OperatorMayStart(HoldNow(false))) return false;
    const StartClaim claim(m_bStarting);
    if (!AskDoor() || Abandoned(false)) return false;
    TaskItem* task = m_road.Tasks().RunningTask();
    if (!task) {
        Show(kStrNoTask);
        return false;
    }
    if (p.IgnoreBlank == 1 && p.Strip == 1) {
        Show(kStrSkipWhiteWithStrip);
        return false;
    }
    g_bDriverJobChecked = 1;
    int planes = p.ColorNo - p.WhiteColorNo;
    if (p.IfPrintWhite != 0 && p.WhiteHeadDataSource != 0) ++planes;
    if (task->m_nPlanes != planes) {
        Show(kStrColoursNotHeads);
        g_bDriverJobChecked = 0;
        return false;
    }
    // A stream printed at another resolution than its own comes out at the
    // wrong size.
    if (!m_road.Checks().CheckResolution(*task)) {
        g_bDriverJobChecked = 0;
        return false;
    }
    if (!LeaveFlashPosition() || Abandoned(false)) return false;
    if (!m.TryEnterOperation(OP_PRINT)) return false;
    g_evtJobEndAck.Reset();
    if (!CheckDriverRange(*task) || Abandoned(true)) return false;
    const int total = TotalWidth(*task);
    const int start = DriverStartPosition(*task, total);
    if (p.OfflineDebugMode == 0 && p.OriginPrintStyle == 1 && p.Origin == 1 &&
        !StartInOriginRange(*task, total, start)) {
        g_bDriverStreamOk = 0;
        return false;
    }
    platform::Clock::Sleep(100);
    if (Abandoned(true)) {
        g_bDriverStreamOk = 0;
        return false;
    }
    g_lowInkState = 0;
    m_road.Threads().StartDriverPrintThread(PrintThreadParam{start});
    return true;
}

// ---- batch print ------------------------------------------------------------------------

bool PrintStart::CheckBatchMember(TaskItem& group, TaskItem& member, bool first, int batchRows,
                                  int* start) {
    CGlobalParam& p = m_road.Param();
    if (!FileUnchanged(member)) {
        Show(kStrFileChanged);
        return false;
    }
    if (!SecondLayerReady(member)) return false;
    // The group's width with the member's gaps.
    TaskItem shape = member;
    shape.m_nBytesPerRow = group.m_nBytesPerRow;
    shape.m_nBitsPerDot = group.m_nBitsPerDot;
    shape.m_fCutWidth = 1.0f;
    shape.m_nHoriCopies = group.m_nHoriCopies;
    const int total = TotalWidth(shape);
    if (first) {
        if (!m_road.Checks().CheckPrintTask(member, total)) return false;
        g_evtJobEndAck.Reset();
    }
    if (p.OfflineDebugMode != 0) return true;
    if (p.PrintVer == 5 && first) {
        int rows = batchRows;
        const int copies = group.m_nVertCopies;
        if (copies > 1) {
            const int factor = static_cast<int>(
                member.m_nPrintYDpi / static_cast<double>(std::max(p.PrinterResolution, 1)) + 0.5);
            rows += (copies - 1) * group.m_nRows -
                    static_cast<int>(factor * p.RealPrinterResolution * (p.TaskGap / -kMmPerInch) *
                                     (member.m_nVertCopies - 1));
        }
        if (!m_road.Checks().CheckPrintRange(rows, group)) {
            Show(kStrWidthOutOfRange);
            return false;
        }
    }
    if (p.OriginPrintStyle != 1) {
        *start = p.Origin == 1 && p.MmPerPulseX > 0.0
                     ? static_cast<int>((p.OriginPos - p.MaxAccDist - p.HeadToSensorDist) / p.MmPerPulseX)
                     : CarriageRule();
        return true;
    }
    if (!CheckMedia(shape, total)) return false;
    *start = StartPosition(shape, total);
    const int startMm = static_cast<int>(*start * p.MmPerPulseX) + p.HeadToSensorDist + p.MaxAccDist;
    const int endMm = startMm + TotalMm(shape, total);
    if (startMm < p.MaxOrigin || endMm > p.MaxOrigin + p.MaxPrintWidth) {
        Show(kStrWidthOutOfRange);
        return false;
    }
    return true;
}

void PrintStart::StartBatchPrint() {
    if (m_road.Stopping()) return;
    if (!m_road.Machine().IsOperationAllowed(OP_PRINT)) return;
    PrintRoadTasks& tasks = m_road.Tasks();
    const int row = tasks.GetSelectedTaskIndex();
    TaskItem* group = row >= 0 ? tasks.Task(row) : nullptr;
    if (!group) {
        Show(kStrNoTask);
        return;
    }
    const Hold hold = HoldNow(true);
    if (hold == Hold::None) return RunBatchPrint(*group);
    // The operator asked for it in the loop window while the last print
    // still ends: it runs once that print is through, with the group chosen
    // now whatever is selected then.
    if (hold != Hold::Closing && hold != Hold::Printing) {
        m_pPendingGroup = group;
        m_bBatchPending = true;
        m_road.StatusText(kBatchWaits);
    }
}

void PrintStart::RunPendingStart() {
    if (!m_bBatchPending) return;
    if (m_road.Stopping()) {
        m_bBatchPending = false;
        return;
    }
    if (HoldNow(true) != Hold::None) return;
    m_bBatchPending = false;
    // Only a group still in the list prints (compared, never read, when gone).
    PrintRoadTasks& tasks = m_road.Tasks();
    TaskItem* group = nullptr;
    for (int row = 0; TaskItem* task = tasks.Task(row); ++row)
        if (task == m_pPendingGroup) group = task;
    if (group && m_road.Machine().IsOperationAllowed(OP_PRINT)) RunBatchPrint(*group);
}

void PrintStart::RunBatchPrint(TaskItem& groupTask) {
    MachineControl& m = m_road.Machine();
    CGlobalParam& p = m_road.Param();
    PrintRoadTasks& tasks = m_road.Tasks();
    const StartClaim claim(m_bStarting);
    TaskItem* group = &groupTask;
    tasks.SetRunningTask(group);
    if (!LeaveFlashPosition() || Abandoned(false)) return;
    if (!m.TryEnterOperation(OP_PRINT)) return;

    std::vector<TaskItem> members = tasks.CopyGroupMembers();
    // A group without members has nothing to print.
    if (members.empty()) {
        Show(kStrNoTask);
        return BackToReady();
    }
    const int factor = static_cast<int>(
        group->m_nPrintYDpi / static_cast<double>(std::max(p.PrinterResolution, 1)) + 0.5);
    const int batchRows =
        group->m_nRows + static_cast<int>(factor * p.RealPrinterResolution * p.TaskGap / kMmPerInch *
                                          (static_cast<int>(members.size()) - 1));
    int start = 0;
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (!CheckBatchMember(*group, members[k], k == 0, batchRows, &start)) return BackToReady();
    }
    if (p.OfflineDebugMode == 0 && !m_road.Preparation().PositionBarsForPrint(*group))
        return BackToReady();
    if (Abandoned(true)) return;
    g_lowInkState = 0;
    m_road.Threads().StartBatchPrintThread(PrintThreadParam{start});
}
