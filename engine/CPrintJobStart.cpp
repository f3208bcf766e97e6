// Job start on the board: before the first pass prints, the pass loop
// positions the machine and gives the board the job's print parameters.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "engine/CPrint.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/BoardWaitTexts.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"

namespace {

// How long a move and a height detection usually take until the board
// reports them (program ms); past it the wait says what it waits for and
// asks a board that answers again.
constexpr int kMoveUsualMs = 15000;
constexpr int kHeightUsualMs = 30000;
// A detection asked for again is given the time a whole one takes.
constexpr int kHeightReaskMs = 2 * kHeightUsualMs;
// The cylinder start's feed: it may be long. A board that answers but has
// not reported it within the bound (the time it answers counted) never will.
constexpr int kArcFeedUsualMs = 30000;
constexpr int kArcFeedBoundMs = 2 * kArcFeedUsualMs;
// Red-dot positioning: extra distance beyond the pointer, mm.
constexpr double kRedDotExtraMm = 20.0;
constexpr int kLampDelayGapMs = 20;
constexpr int kArcStepPauseMs = 1000;
constexpr int kArcBeamSettleMs = 2000;
// The board's own command of the print set-up.
constexpr int kCmdPrintSetupBegin = 836;

// A length in whole pulses, truncated; 0 without a pulse size, and kept in
// the range of a command parameter.
int Pulses(double mm, double mmPerPulse) {
    if (mmPerPulse <= 0.0) return 0;
    const double pulses = mm / mmPerPulse;
    if (!std::isfinite(pulses)) return 0;
    if (pulses >= INT_MAX) return INT_MAX;
    if (pulses <= INT_MIN) return INT_MIN;
    return static_cast<int>(pulses);
}

}  // namespace

bool CPrint::StartOnBoard() {
    if (m_nOfflineDebugMode == 1) {
        m_boardStart = BoardStart::Started;
        return true;
    }
    CGlobalParam& p = *m_pParam;
    CVornDeviceInterface* device = Device();
    if (p.CarriageIfInstall == 1 && p.Origin == 1 && p.CarriageAutoDetectHeight == 1) {
        g_bFirstMoveDone = 0;
        GotoRedDotPos();
        // Cancelled on the way: nothing more moves.
        if (g_printState == kPrintStopped) {
            m_boardStart = BoardStart::Refused;
            return false;
        }
    }
    g_bFirstMoveDone = 1;
    g_evtMoveDone.Reset();
    g_evtMoveDonePass.Reset();
    device->SendCommand(CMD_MOVE_X_TO, m_nStartPos);
    BoardWait wait = PrintThreadWait(board_wait_text::kStartPosition, kMoveUsualMs);
    wait.Reask([this] { return BoardAxisAt(*Device(), CMD_GET_X_POSITION, MSG_X_POSITION, m_nStartPos); });
    const BoardWait::End moved = wait.For(g_evtMoveDone);
    if (moved == BoardWait::End::Cancelled) {
        // The operator's cancel: the job ends stopped, with the board's
        // stop sent and the end of job to follow; no abort.
        m_boardStart = BoardStart::Refused;
        return false;
    }
    if (moved != BoardWait::End::Answered) {
        // The machine went offline (or the job was aborted) on the way.
        m_boardStart = BoardStart::Refused;
        g_bPrintAborted = 1;
        return false;
    }
    // Pass control waits for the report that was lost: the board's answer
    // stands for it.
    if (wait.ByReask()) g_evtMoveDonePass.Set();
    // A board that refuses the job is still there: the job ends without an
    // abort, so that the print thread ends it on the board rather than
    // resetting the board.
    if (!SetPrintParamToDevice() || device->SendCommand(CMD_PRINT_START) == -1) {
        m_boardStart = BoardStart::Refused;
        return false;
    }
    m_boardStart = BoardStart::Started;
    return true;
}

bool CPrint::CancelledAtStart() const {
    return m_boardStart == BoardStart::Refused && m_bStopSent && g_bPrintAborted == 0;
}

bool CPrint::StartReachedBoard() const {
    // Every road out of StartOnBoard that leaves the job unstarted comes
    // after a command went out; without a board it starts at once. A cancel
    // sent the board its stop; the board gone aborted the job.
    return m_boardStart == BoardStart::Refused && (m_bStopSent || g_bPrintAborted != 0);
}

void CPrint::TakeCancel() {
    g_printState = kPrintStopped;
    if (m_bStopSent) return;
    m_bStopSent = true;
    Device()->SendCommand(CMD_STOP_PRINT);
}

BoardWait CPrint::PrintThreadWait(int whatTextId, int usualMs) {
    return BoardWait(*m_pFrame, whatTextId, usualMs, [this] { TakeCancel(); });
}

int CPrint::GotoRedDotPos() {
    CGlobalParam& p = *m_pParam;
    if (p.PrintVer % 2 == 0) return 0;
    CVornDeviceInterface* device = Device();
    g_evtHeightDetectDone.Reset();
    g_evtMoveDone.Reset();
    device->SendMotionCommand(CMD_LIFT_MOVE, 0, 32);
    {
        BoardWait wait = PrintThreadWait(board_wait_text::kLift, kMoveUsualMs);
        wait.Reask([this] { return BoardAxisAt(*Device(), CMD_GET_LIFT_HEIGHT, MSG_LIFT_POSITION, 0); });
        if (wait.For(g_evtMoveDone) != BoardWait::End::Answered) return 0;
    }

    int x =
        Pulses(p.XRedDotPos + p.MaxAccDist + p.HeadToSensorDist - p.SensorToUvDist + kRedDotExtraMm,
               p.MmPerPulseX) +
        m_nStartPos;
    if (x < 0) x = 0;
    g_evtMoveDone.Reset();
    device->SendCommand(CMD_MOVE_X_TO, x);
    {
        BoardWait wait = PrintThreadWait(board_wait_text::kRedDotPosition, kMoveUsualMs);
        wait.Reask([this, x] { return BoardAxisAt(*Device(), CMD_GET_X_POSITION, MSG_X_POSITION, x); });
        if (wait.For(g_evtMoveDone) != BoardWait::End::Answered) return 0;
    }

    int y = Pulses(p.YRedDotPos + kRedDotExtraMm, p.GetMmPerPulseY());
    if (y < 0) y = 0;
    g_evtMoveDone.Reset();
    // The feed is relative: it is sent once and never again.
    device->SendCommand(CMD_MOVE_Y_BY, y);
    device->SendMotionCommand(CMD_DETECT_HEIGHT, 0, 32);
    {
        // A measurement measures the same media again: a detection whose
        // report was lost is asked for anew, after long enough for one to
        // end.
        BoardWait wait = PrintThreadWait(board_wait_text::kHeight, kHeightUsualMs);
        wait.Reask(
            [device] {
                device->SendMotionCommand(CMD_DETECT_HEIGHT, 0, 32);
                return false;
            },
            kHeightReaskMs);
        if (wait.For(g_evtHeightDetectDone) != BoardWait::End::Answered) return 0;
    }
    // The feed goes back; nobody waits for it.
    device->SendCommand(CMD_MOVE_Y_STEP, y);
    return 1;
}

bool CPrint::SetPrintParamToDevice() {
    CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    CVornDeviceInterface* device = Device();

    const int xResolution = t.m_nInterpIndex != 0 ? t.m_nPrintXDpi / 2 : t.m_nPrintXDpi;
    // The board divides by the resolution: a job without one cannot start.
    if (xResolution <= 0) return false;
    device->m_nPrintDirection = m_nJobDirection;
    device->m_nFlashFrequency = static_cast<uint8_t>(p.FlashFrequency);
    device->m_nPrintResX = xResolution;
    device->m_nPurgeFrequency = static_cast<uint8_t>(p.PurgeFrequency);

    // A speed choice outside the list of the job's resolution is an error:
    // the job does not start.
    int speed = 0;
    {
        // The speed list is the store's: the status thread copies and saves
        // the store meanwhile.
        const auto write = StoreLock::Write();
        p.LoadSpeedListForResolution(xResolution, t.m_nBitsPerDot);
        if (t.m_nSpeedIndex < 0 || t.m_nSpeedIndex >= static_cast<int>(p.SpeedList.size()))
            return false;
        speed = std::atoi(p.SpeedList[static_cast<std::size_t>(t.m_nSpeedIndex)].c_str());
    }
    device->m_nPrintSpeed = static_cast<uint8_t>(speed);
    device->m_nPrintSpeedY = static_cast<uint8_t>(p.SpeedY);
    device->m_nPrintSpeedS = static_cast<uint8_t>(p.SpeedS);

    device->SendCommand(kCmdPrintSetupBegin);
    if (p.UvLampType == 1) {
        const double x = p.MmPerPulseX;
        device->SendCommand(CMD_LAMP_WIDTH, Pulses(p.UVlampWidth, x));
        device->SendCommand(CMD_LAMP_PLATE_WIDTH, Pulses(p.UVPlateWidth, x));
        if (p.IfUseOldLightPara != 0) {
            device->SendCommand(CMD_LAMP_MARGINS, Pulses(p.UVMarginLeft, x),
                                Pulses(p.UVMarginRight, x));
        } else {
            const int delays[4][4] = {
                {0, 0, p.LeftFrontOpenDelay, p.LeftFrontCloseDelay},
                {0, 1, p.LeftRearOpenDelay, p.LeftRearCloseDelay},
                {1, 0, p.RightFrontOpenDelay, p.RightFrontCloseDelay},
                {1, 1, p.RightRearOpenDelay, p.RightRearCloseDelay},
            };
            for (const auto& d : delays) {
                platform::Clock::Sleep(kLampDelayGapMs);
                device->SendCommand(CMD_LAMP_DELAY, d[0], d[1], d[2], d[3]);
            }
        }
    }
    return device->SendPrintSetup() != -1;
}

void CPrint::ArcStep(int steps) {
    CGlobalParam& p = *m_pParam;
    CVornDeviceInterface* device = Device();
    const auto& lines = p.Feather.FeatherLinesList;
    const int mode = p.Feather.FeatherMode;
    const int featherLines = mode >= 0 && mode < static_cast<int>(lines.size())
                                 ? lines[static_cast<std::size_t>(mode)]
                                 : 0;
    const std::size_t passIndex = static_cast<std::size_t>(std::max(m_pTask->m_nPassIndex, 0));
    double passes =
        passIndex < p.ToTalPassList.size() ? std::atof(p.ToTalPassList[passIndex].c_str()) : 0.0;
    if (passes <= 0.0) passes = 1.0;

    double shift = 0.0;
    double beam = 0.0;
    int count = 0;
    for (int k = 100 - steps; k <= 99; ++k) {
        shift += GetArcShift(k);
        beam += std::fabs(GetArcMove(k));
        count += GetArcCount(k);
    }
    double stepMm = 0.0;
    if (p.RealPrinterResolution > 0.0)
        stepMm = (static_cast<double>(p.HeadHoleNo) * p.GroupNo - featherLines) /
                 p.RealPrinterResolution * 25.4 / passes * steps;
    const double mmPerPulseY = p.GetMmPerPulseY();
    const int feed = mmPerPulseY > 0.0
                         ? static_cast<int>(static_cast<int64_t>((stepMm + shift) / mmPerPulseY))
                         : 0;

    g_evtMoveDone.Reset();
    device->SendCommand(CMD_MOVE_Y_STEP, feed);
    platform::Clock::Sleep(kArcStepPauseMs);
    device->SendCommand(CMD_ARC_COUNT, count);
    platform::Clock::Sleep(kArcStepPauseMs);
    device->SendCommand(CMD_BEAM_MEDIA_THICKNESS, static_cast<int>(p.ArcBeamInitPos));
    // The feed is relative and is never sent twice: its report has no
    // re-ask. A cancel or the board gone ends the cylinder start, and the
    // beam stays where it is; so does a board that answers again without
    // the report, once the bound has passed: where the glass stands is not
    // known, and the job is aborted.
    BoardWait wait = PrintThreadWait(board_wait_text::kArcFeed, kArcFeedUsualMs);
    wait.Bound(kArcFeedBoundMs, [this] { return m_pFrame->BoardAnswering(); });
    const BoardWait::End fed = wait.For(g_evtMoveDone);
    if (fed == BoardWait::End::Overdue) g_bPrintAborted = 1;
    if (fed != BoardWait::End::Answered) return;
    device->SendCommand(CMD_BEAM_DOWN, Pulses(beam, p.MmPerPulseZ));
    platform::Clock::Sleep(kArcBeamSettleMs);
}
