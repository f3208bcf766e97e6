#include "ui/machine/UvLampBoard.h"

#include <cmath>
#include <cstdint>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "ui/machine/MachineWait.h"
#include "ui/machine/UvLampCodes.h"

namespace {

CGlobalParam& Param() { return *CGlobalParam::GetInstance(); }

constexpr int kWriteParamBlock = 5012;

}  // namespace

bool UvLampBoard::IsV3() {
    const std::string& board = Param().OutputInterface;
    return board == kBoardUsbV3 || board == kBoardPcieV3;
}

bool UvLampBoard::ToPulses(double mm, int* pulses) {
    const double scale = Param().MmPerPulseX;
    if (!(scale > 0.0)) return false;
    const double value = std::trunc(mm / scale);
    if (!(std::fabs(value) <= INT32_MAX)) return false;
    *pulses = static_cast<int>(value);
    return true;
}

void UvLampBoard::Send(int code, int p1, int p2, int p3, int p4) {
    if (m_pDevice) m_pDevice->SendCommand(code, p1, p2, p3, p4, 0);
}

bool UvLampBoard::Query(int code, int p1, int timeoutMs) {
    if (!m_pDevice) return false;
    return machine_wait::SendAndWait(g_evtCmdReply, timeoutMs,
                                     [this, code, p1] { Send(code, p1); });
}

void UvLampBoard::SendWidths() {
    int lamp = 0;
    int plate = 0;
    if (!ToPulses(Param().UVlampWidth, &lamp) || !ToPulses(Param().UVPlateWidth, &plate)) return;
    Send(CMD_LAMP_WIDTH, lamp);
    Send(CMD_LAMP_PLATE_WIDTH, plate);
}

void UvLampBoard::SendMargins() {
    int left = 0;
    int right = 0;
    if (!ToPulses(Param().UVMarginLeft, &left) || !ToPulses(Param().UVMarginRight, &right))
        return;
    Send(CMD_LAMP_MARGINS, left, right);
}

void UvLampBoard::SendDelays(int lamp) {
    const CGlobalParam& p = Param();
    const int delays[2][4] = {
        {p.LeftFrontOpenDelay, p.LeftFrontCloseDelay, p.LeftRearOpenDelay, p.LeftRearCloseDelay},
        {p.RightFrontOpenDelay, p.RightFrontCloseDelay, p.RightRearOpenDelay,
         p.RightRearCloseDelay},
    };
    const int* d = delays[lamp == 0 ? 0 : 1];
    for (int direction = 0; direction < 2; ++direction) {
        int open = 0;
        int close = 0;
        if (!ToPulses(d[2 * direction], &open) || !ToPulses(d[2 * direction + 1], &close)) return;
        Send(CMD_LAMP_DELAY, lamp == 0 ? 0 : 1, direction, open, close);
    }
}

void UvLampBoard::SendLampTest(int lamp) { Send(CMD_LAMP_TEST, 1, lamp, 3); }

void UvLampBoard::SendProtectTime(int seconds) {
    Send(CMD_LAMP_PROTECT_TIME, uv_lamp::ClampProtectTime(seconds));
}

void UvLampBoard::SendLampMode(int typeCode) { Send(CMD_LAMP_MODE, typeCode); }

void UvLampBoard::SendPower(int modeCode, int rightPercent, int leftPercent) {
    Send(CMD_LAMP_POWER, modeCode, rightPercent & 0xFF, leftPercent & 0xFF);
}

void UvLampBoard::SendAuxPower(int rightPercent, int leftPercent, int modeCode) {
    Send(CMD_LAMP_AUX_POWER, 1, rightPercent & 0xFF, leftPercent & 0xFF, modeCode);
}

void UvLampBoard::SendLevelFlags(int flags) { Send(CMD_LAMP_LEVEL, flags & 0xFF); }

void UvLampBoard::WriteBlock(int id, int value) {
    if (!m_pDevice) return;
    const uint8_t block[2] = {static_cast<uint8_t>(id), static_cast<uint8_t>(value)};
    m_pDevice->SendDataCommand(kWriteParamBlock, block, 2);
}

bool UvLampBoard::ReadStatus(int timeoutMs) { return Query(CMD_LAMP_STATUS, -1, timeoutMs); }

bool UvLampBoard::ReadAuxStatus(int timeoutMs) { return Query(CMD_LAMP_AUX_STATUS, 1, timeoutMs); }

bool UvLampBoard::ReadLegacyStatus(int timeoutMs) {
    return Query(CMD_LAMP_STATUS_LEGACY, -1, timeoutMs);
}
