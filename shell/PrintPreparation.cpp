#include "shell/PrintPreparation.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/HeadSettingsSender.h"
#include "device/ReplyWait.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/Units.h"
#include "platform/WaitPumping.h"
#include "shell/BoardReplies.h"
#include "shell/MachineControl.h"
#include "shell/MachinePrintFrame.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"

namespace {

constexpr int kWaitSliceMs = 1000;
// How long the table's move to the start usually takes until the board
// reports it (program ms).
constexpr int kMoveUsualMs = 15000;


}  // namespace

bool PrintPreparation::WaitDone(platform::Event& event) {
    const int64_t end = platform::Clock::NowMs() + kMoveBoundMs;
    for (;;) {
        if (WaitAnyPumping({&event}, kWaitSliceMs) == 0) return true;
        const uint8_t state = m_road.Machine().MachineState();
        if (state == MS_OFFLINE || state == MS_CONNECTING) return false;
        if (platform::Clock::NowMs() >= end) return false;
    }
}

bool PrintPreparation::PressRoller(int bar, int value, int timeoutMs, const char* timeoutText,
                                   int pauseMs) {
    CVornDeviceInterface* device = m_road.Device();
    ReplyWait reply{MSG_REPLY_354};
    const bool answered = SendAndWait(reply.Event(), timeoutMs,
                                      [&] { device->SendCommand(CMD_PRESS_ROLLER, bar, value); });
    if (!answered) {
        platform::MessageBox(QCoreApplication::translate("PrintPreparation", timeoutText).toStdString());
        return false;
    }
    SleepPumping(pauseMs);
    return true;
}

bool PrintPreparation::SetBars() {
    const CGlobalParam& p = m_road.Param();
    if (p.ZRNIfUsePositionBar == 1 &&
        !PressRoller(1, 1, kPositionBarMs, QT_TRANSLATE_NOOP("PrintPreparation", "定位杆超时！"), 550))
        return false;
    if (p.ZRNAutoFrontBarBfPrint == 1 &&
        !PressRoller(2, 1, kFrontBarMs, QT_TRANSLATE_NOOP("PrintPreparation", "前压杆超时！"), 200))
        return false;
    if (p.ZRNAutoDownRearBarBfPrint == 1 &&
        !PressRoller(3, 0, kRearBarMs, QT_TRANSLATE_NOOP("PrintPreparation", "后压杆超时！"), 200))
        return false;
    return true;
}

void PrintPreparation::FeedToStart() {
    CGlobalParam& p = m_road.Param();
    CVornDeviceInterface* device = m_road.Device();
    const double mmPerPulse = p.GetMmPerPulseY();
    if (mmPerPulse <= 0.0) return;
    const int margin = p.ZRNIfUseMargin == 1 ? static_cast<int>(p.ZRNMarginY / mmPerPulse) : 0;
    double before = p.ZRNBeforePrintLength;
    if (p.ZRNMediaDir != 0) {
        device->MoveFeed(static_cast<int>((p.ZRNMediaLength + p.ZRNPosBarWidth) / mmPerPulse), 1);
        SleepPumping(200);
        before = p.ZRNBeforePrintLengthRev;
    }
    if (p.ZRNMoveBeforePrintIfUse == 1)
        device->MoveFeed(static_cast<int>(before / mmPerPulse) + margin, 0);
    else
        device->MoveFeed(margin, 0);
}

void PrintPreparation::PrepareFans() {
    const CGlobalParam& p = m_road.Param();
    CVornDeviceInterface* device = m_road.Device();
    if (device && p.PrinterSeries == "TVQ") device->SendCommand(CMD_ACCESSORY_PARAM, 6, 32, 0x2000, 2);
    if (device && p.PrinterSeries == "ZRN")
        for (int fan = 32; fan <= 35; ++fan)
            device->SendCommand(CMD_ACCESSORY_PARAM, 6, fan, 0x2000, 2);
    SleepPumping(500);
}

bool PrintPreparation::PrepareQueuePrint() {
    CGlobalParam& p = m_road.Param();
    if (p.OfflineDebugMode != 0 || (p.PrintVer != 5 && p.PrintVer != 7) || p.OriginY == 0) return true;
    const double mmPerPulseY = p.GetMmPerPulseY();
    if (mmPerPulseY <= 0.0) return true;
    // The table's move to the start waits as a file print's does: a lost
    // report asked for again, the Cancel and the board gone looked at.
    return MoveYTo(static_cast<int>(p.OriginPosY / mmPerPulseY));
}

bool PrintPreparation::MoveYTo(int target) {
    CVornDeviceInterface* device = m_road.Device();
    MachineControl& m = m_road.Machine();
    g_evtMoveDone.Reset();
    g_evtMoveDonePass.Reset();
    device->SendCommand(CMD_SET_Y_MOVE_SPEED, 6);
    device->SendCommand(CMD_MOVE_Y_TO, target);
    // The move is absolute: a lost report is asked for as the table's place
    // once the board answers again. The operator's Cancel ends the start,
    // and so does the board gone; a board that answers but never brings the
    // table there, once the bound has passed (the time it answers counted).
    // No print runs yet: what the last one left of the print state is not
    // this start's.
    BoardWait wait(m_road.EngineFrame(), board_wait_text::kTableStart, kMoveUsualMs);
    wait.ThroughCancel()
        .ThroughAbort()
        .GoneWhen([&m] {
            const uint8_t state = m.MachineState();
            return state == MS_OFFLINE || state == MS_CONNECTING;
        })
        .While([&m] { return m.MachineState() != MS_CANCEL_REQUESTED; })
        .Bound(kMoveBoundMs, [&m] { return m.BoardAnswering(); })
        .Reask([device, target] { return BoardAxisAt(*device, CMD_GET_Y_POSITION, MSG_Y_POSITION, target); });
    return wait.For(g_evtMoveDone) == BoardWait::End::Answered;
}

bool PrintPreparation::CleanHeads() {
    const CGlobalParam& p = m_road.Param();
    MachineControl& m = m_road.Machine();
    if (m.m_nScrapeMode == 2 && p.ScrapeBfPrint == 1) {
        // The V3 boards have no wipe frame: waiting for its end would be for ever.
        if (IsV3Board(p.OutputInterface)) return true;
        if (!m.TryEnterOperation(OP_WIPE)) return false;
        g_evtWipeDone.Reset();
        m_road.Device()->SendCommand(CMD_WIPE);
        return WaitDone(g_evtWipeDone);
    }
    if (p.TolvCleaningBeforePrinting == 1) {
        if (!m.TryEnterOperation(OP_PURGE_KEEP)) return false;
        int error = 0;
        return m.Purge(OP_PURGE_KEEP, false, {}, error);
    }
    return true;
}

int PrintPreparation::PositionBarsForPrint(TaskItem& task) {
    CGlobalParam& p = m_road.Param();
    if (p.MultiOriginIfSupport == 1 && p.MultioriginIfInUse == 1) return PrepareMachineForPrint();
    if (p.OfflineDebugMode != 0) return 1;
    CVornDeviceInterface* device = m_road.Device();
    if (!device) return 0;
    if (p.PrinterSeries == "ZRN" && p.IsReversePrint == 0) {
        if (p.TightenPaperTurnOnFansBfPrint == 1) PrepareFans();
        if (!SetBars()) return 0;
        FeedToStart();
    }
    if (p.PrinterSeries == "TVQ" && p.TightenPaperTurnOnFansBfPrint == 1) PrepareFans();
    if (p.PrintVer == 5 && p.OriginY != 0 && !task.m_bResume) {
        const double mmPerPulse = p.GetMmPerPulseY();
        int v = p.GetMaxVerOffset();
        if (p.IfPrintWhite != 0) v = std::max(v, std::abs(static_cast<int>(p.WhiteHeadVerPos)));
        double span = p.RealPrinterResolution > 0.0
                          ? (v + p.HeadHoleNo * p.GroupNo - 1) / p.RealPrinterResolution * kMmPerInch
                          : 0.0;
        const bool rowWcv = p.PrintHeadRowWCVMode == 1 && p.IfPrintWhite == 0;
        if (rowWcv) span /= 3.0;
        const double lengthMm =
            m_road.Checks().LengthMm(m_road.Checks().JobHeightRows(task, true), task);
        int target = 0;
        if (p.ArcIfInArcPrintMode != 0) {
            target = static_cast<int>(p.ArcYBalancePos);
        } else if (mmPerPulse > 0.0) {
            target = static_cast<int>(p.OriginPosY / mmPerPulse);
            if (p.IsReversePrint == 1) {
                target += static_cast<int>((lengthMm + span) / mmPerPulse);
                if (std::fabs(p.ReverseYOffset) > 1e-6)
                    target += static_cast<int>(p.ReverseYOffset / mmPerPulse);
            }
            if (rowWcv) target += static_cast<int>(span / mmPerPulse);
            target = std::max(target, 0);
        }
        if (!MoveYTo(target)) return 0;
    }
    if (!CleanHeads()) return 0;
    HeadSettingsSender::SendHeadSettings(*device);
    return 1;
}

int PrintPreparation::PrepareMachineForPrint() {
    CGlobalParam& p = m_road.Param();
    if (p.OfflineDebugMode != 0) return 1;
    CVornDeviceInterface* device = m_road.Device();
    if (!device) return 0;
    if (p.PrintVer == 5 && p.OriginY != 0) {
        const double mmPerPulse = p.GetMmPerPulseY();
        int target = 0;
        if (p.ArcIfInArcPrintMode != 0) {
            target = static_cast<int>(p.ArcYBalancePos);
        } else if (mmPerPulse > 0.0) {
            target = static_cast<int>(p.OriginPosY / mmPerPulse);
        }
        if (p.MultioriginIfInUse == 1 && p.MultiOriginIndex == 1 && mmPerPulse > 0.0 &&
            p.RealPrinterResolution > 0.0) {
            int v = p.GetMaxVerOffset();
            if (p.IfPrintWhite == 1) v = std::max(v, static_cast<int>(p.WhiteHeadVerPos));
            target = static_cast<int>(p.OriginPosY02 / mmPerPulse) +
                     static_cast<int>((v + p.HeadHoleNo * p.GroupNo) / p.RealPrinterResolution *
                                          kMmPerInch / mmPerPulse +
                                      0.5);
        }
        if (!MoveYTo(target)) return 0;
    }
    if (!CleanHeads()) return 0;
    HeadSettingsSender::SendHeadSettings(*device);
    return 1;
}

void PrintPreparation::RestoreUvLampLevels() {
    CGlobalParam& p = m_road.Param();
    if (IsV3Board(p.OutputInterface)) {
        m_road.Machine().RestorePrintLampPower();
        return;
    }
    ReportLegacyLampStateUnknown();
}

void PrintPreparation::LowerUvLampLevels() {
    CGlobalParam& p = m_road.Param();
    if (IsV3Board(p.OutputInterface)) {
        m_road.Machine().LowerIdleLampPower();
        return;
    }
    ReportLegacyLampStateUnknown();
}

// The older "UV_USB" board tells which lamps burn, and at which level, only
// in its answer to the lamp query (5001), and no message this program reads
// from that board carries the answer. Without it the levels cannot be kept,
// restored or lowered, so those steps are left out, and the status line says
// the lamp state was not read rather than the levels being set from a guess.
void PrintPreparation::ReportLegacyLampStateUnknown() {
    const CGlobalParam& p = m_road.Param();
    if (p.UVLampCtrl != 1 || p.OfflineDebugMode != 0 || !m_road.Device()) return;
    m_road.ShowStatusMessage(kStrLampStatusFailed);
}
