#include "shell/PrintPreparation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/HeadSettingsSender.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "shell/BoardReplies.h"
#include "shell/MachineControl.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kWaitSliceMs = 1000;

bool IsV3Board(const std::string& board) { return board == "UV_USB_V3" || board == "UV_PCIE_V3"; }

// Older board, UVVersion 0: three bits per lamp.
int OldLeftLevel(int f) {
    switch (f & 0x15) {
        case 0x15: return 3;
        case 0x05: return 2;
        case 0x01: return 1;
        default: return 0;
    }
}
int OldRightLevel(int f) {
    switch (f & 0x2A) {
        case 0x2A: return 3;
        case 0x0A: return 2;
        case 0x02: return 1;
        default: return 0;
    }
}
int OldEncode(int left, int right) {
    static const int kLeft[] = {0, 0x01, 0x05, 0x15};
    static const int kRight[] = {0, 0x02, 0x0A, 0x2A};
    return kLeft[std::clamp(left, 0, 3)] | kRight[std::clamp(right, 0, 3)];
}
// Newer coding: a level 1 to 5 in three bits per lamp; 6 and 7 read as 0.
int NewLevel(int bits) { return bits > 5 ? 0 : bits; }
int NewEncode(int left, int right) { return (left & 0x07) | (right & 0x07) << 3; }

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
    const bool answered = SendAndWait(g_evtCmdReply, timeoutMs,
                                      [&] { device->SendCommand(CMD_PRESS_ROLLER, bar, value); });
    if (!answered) {
        platform::MessageBox(timeoutText);
        return false;
    }
    SleepPumping(pauseMs);
    return true;
}

bool PrintPreparation::SetBars() {
    const CGlobalParam& p = m_road.Param();
    if (p.ZRNIfUsePositionBar == 1 &&
        !PressRoller(1, 1, kPositionBarMs, "Location bar Time out!", 550))
        return false;
    if (p.ZRNAutoFrontBarBfPrint == 1 &&
        !PressRoller(2, 1, kFrontBarMs, "Front bar Time out!", 200))
        return false;
    if (p.ZRNAutoDownRearBarBfPrint == 1 &&
        !PressRoller(3, 0, kRearBarMs, "Rear bar Time out!", 200))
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

bool PrintPreparation::MoveYTo(int target) {
    CVornDeviceInterface* device = m_road.Device();
    g_evtMoveDone.Reset();
    g_evtMoveDonePass.Reset();
    device->SendCommand(CMD_SET_Y_MOVE_SPEED, 6);
    device->SendCommand(CMD_MOVE_Y_TO, target);
    return WaitDone(g_evtMoveDone);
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

bool PrintPreparation::ReadLegacyLampState(int* state) {
    CVornDeviceInterface* device = m_road.Device();
    g_evtCmdReply.Reset();
    device->SendCommand(CMD_LAMP_STATUS_LEGACY);
    const bool answered = g_evtCmdReply.Wait(kLampStatusMs);
    if (answered) g_lampStateReply = board_reply::LegacyLampState();
    *state = g_lampStateReply;
    if (!answered) m_road.ShowStatusMessage(kStrLampStatusFailed);
    return answered;
}

void PrintPreparation::RestoreUvLampLevels() {
    CGlobalParam& p = m_road.Param();
    MachineControl& m = m_road.Machine();
    if (IsV3Board(p.OutputInterface)) {
        m.RestorePrintLampPower();
        return;
    }
    if (p.UVLampCtrl != 1 || p.OfflineDebugMode != 0 || !m_road.Device()) return;
    CVornDeviceInterface* device = m_road.Device();
    int f = 0;
    ReadLegacyLampState(&f);
    if (p.UVVersion != 0) {
        if (!(f & 0x07) && !(f & 0x38)) return;
        const int c = NewLevel(f & 0x07);
        const int d = NewLevel((f & 0x38) >> 3);
        if (g_lampKeptLeft == 0 || g_lampKeptRight == 0) {
            g_lampKeptLeft = c;
            g_lampKeptRight = d;
        }
        if (c == g_lampKeptLeft && d == g_lampKeptRight) return;
        device->SendCommand(CMD_LAMP_LEVEL, NewEncode(g_lampKeptLeft, g_lampKeptRight));
        return;
    }
    if (!(f & 1) && !(f & 2)) return;
    const int d = OldLeftLevel(f);
    const int e = OldRightLevel(f);
    if (g_lampKeptLeft == 0) g_lampKeptLeft = d;
    if (g_lampKeptRight == 0) g_lampKeptRight = e;
    if (d == g_lampKeptLeft && e == g_lampKeptRight) return;
    int h = 0;
    if ((f & 1) && d != g_lampKeptLeft) h |= 0x15;
    if ((f & 2) && e != g_lampKeptRight) h |= 0x2A;
    if (h != 0) {
        device->SendCommand(CMD_LAMP_LEVEL, h);
        platform::Clock::Sleep(kLampStepMs);
    }
    device->SendCommand(CMD_LAMP_LEVEL, OldEncode(g_lampKeptLeft, g_lampKeptRight));
}

void PrintPreparation::LowerUvLampLevels() {
    CGlobalParam& p = m_road.Param();
    MachineControl& m = m_road.Machine();
    if (IsV3Board(p.OutputInterface)) {
        m.LowerIdleLampPower();
        return;
    }
    if (p.UVLampCtrl != 1 || p.OfflineDebugMode != 0 || !m_road.Device()) return;
    CVornDeviceInterface* device = m_road.Device();
    int f = 0;
    ReadLegacyLampState(&f);
    if (p.UVVersion != 0) {
        const bool left = f & 0x07, right = f & 0x38;
        if (left && right) device->SendCommand(CMD_LAMP_LEVEL, 0x09);
        else if (left) device->SendCommand(CMD_LAMP_LEVEL, 0x01);
        else if (right) device->SendCommand(CMD_LAMP_LEVEL, 0x08);
        return;
    }
    const bool left = f & 1, right = f & 2;
    if (!left && !right) return;
    const int first = left && right ? (f | 0x3F) : left ? (f | 0x15) : (f | 0x2A);
    const int second = left && right ? 0x03 : left ? 0x01 : 0x02;
    device->SendCommand(CMD_LAMP_LEVEL, first);
    platform::Clock::Sleep(kLampStepMs);
    device->SendCommand(CMD_LAMP_LEVEL, second);
}
