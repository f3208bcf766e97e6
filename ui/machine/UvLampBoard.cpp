/*
 * Turns stored lamp settings and dialog values into device commands, and reads the lamp status
 * back. Outgoing values are converted, clamped or masked where the frame needs it and go through
 * Send; WriteBlock talks to the device directly. The status reads share Query, which sends one
 * command and waits for the matching answer code. Widths, margins and delays are taken from the
 * shared parameter store at the moment of the call, so a changed setting must be stored before it
 * is sent.
 */
#include "ui/machine/UvLampBoard.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/CommandEncoder.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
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

// Writes *pulses only on success. At 0.03 mm per pulse, 10 mm is 333.3 and gives 333, and -10 mm
// gives -333. The negated comparison also refuses a NaN scale, which a plain scale <= 0.0 test
// would let through.
bool UvLampBoard::ToPulses(double mm, int* pulses) {
    const double scale = Param().MmPerPulseX;
    if (!(scale > 0.0)) return false;
    const double value = std::trunc(mm / scale);
    // Checked before the cast, because converting a double outside the int range is undefined in
    // C++.
    if (!(std::fabs(value) <= INT32_MAX)) return false;
    *pulses = static_cast<int>(value);
    return true;
}

// Without a device the command is dropped silently, and callers get no sign of it.
void UvLampBoard::Send(int code, int p1, int p2, int p3, int p4) {
    if (m_pDevice) m_pDevice->SendCommand(code, p1, p2, p3, p4, 0);
}

bool UvLampBoard::Query(int code, int p1, int answerCode, int timeoutMs, DeviceReplyBlock* answer) {
    // Cleared first, so a caller without a device gets zeros and not values from an earlier read.
    if (answer) *answer = DeviceReplyBlock{};
    if (!m_pDevice) return false;
    // Built before the lambda sends, so the wait already exists when the answer arrives.
    ReplyWait reply{answerCode};
    const bool answered = machine_wait::SendAndWait(reply.Event(), timeoutMs,
                                                    [this, code, p1] { Send(code, p1); });
    if (answer) *answer = reply.Answer();
    return answered;
}

void UvLampBoard::SendWidths() {
    int lamp = 0;
    int plate = 0;
    // Both widths are converted before either is sent, so a failed conversion cannot leave the
    // board with one new width and one old.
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

// The delays travel in 24 bits: on a very fine X scale a stored delay may
// need more pulses than they hold and would reach the board as another
// delay, so then neither direction goes out and the message names the delay
// with the range its frame carries, in millimetres.
void UvLampBoard::SendDelays(int lamp) {
    const CGlobalParam& p = Param();
    const int side = lamp == 0 ? 0 : 1;
    const int delays[2][4] = {
        {p.LeftFrontOpenDelay, p.LeftFrontCloseDelay, p.LeftRearOpenDelay, p.LeftRearCloseDelay},
        {p.RightFrontOpenDelay, p.RightFrontCloseDelay, p.RightRearOpenDelay,
         p.RightRearCloseDelay},
    };
    static const char* const kNames[2][4] = {
        {"LeftFrontOpenDelay", "LeftFrontCloseDelay", "LeftRearOpenDelay", "LeftRearCloseDelay"},
        {"RightFrontOpenDelay", "RightFrontCloseDelay", "RightRearOpenDelay", "RightRearCloseDelay"},
    };
    // The limits of this one field serve all four delays; if the encoder gives none, the range
    // check is skipped.
    const std::optional<ParamLimits> field = CommandEncoder::Limits(CMD_LAMP_DELAY, 3);
    std::array<int, 4> pulses{};
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        // A delay that cannot be converted ends the call without a message.
        if (!ToPulses(delays[side][i], &pulses[i])) return;
        if (field && (pulses[i] < field->min || pulses[i] > field->max)) {
            // Whole millimetres, as the delays are kept.
            const double low = std::ceil(static_cast<double>(field->min) * p.MmPerPulseX);
            // Low is rounded up and high down, so the ends shown stay inside the range: a maximum
            // of 1000 pulses at 0.0254 mm is 25.4 mm and shows as 25.
            const double high = std::floor(static_cast<double>(field->max) * p.MmPerPulseX);
            const QString text = QCoreApplication::translate(
                                     "UvLampBoard", "%1 %2 mm 超出范围 %3-%4 mm，延时未发送！")
                                     .arg(QString::fromLatin1(kNames[side][i]))
                                     .arg(delays[side][i])
                                     .arg(low, 0, 'f', 0)
                                     .arg(high, 0, 'f', 0);
            platform::MessageBox(text.toStdString(), std::string(),
                                 platform::MB_OK | platform::MB_ICONWARNING);
            return;
        }
    }
    // Reached only when all four delays have passed. Direction 0 sends pulses 0 and 1, the front
    // pair; direction 1 sends 2 and 3, the rear pair.
    for (int direction = 0; direction < 2; ++direction)
        Send(CMD_LAMP_DELAY, side, direction, pulses[2 * direction], pulses[2 * direction + 1]);
}

void UvLampBoard::SendLampTest(int lamp) { Send(CMD_LAMP_TEST, 1, lamp, 3); }

void UvLampBoard::SendProtectTime(int seconds) {
    Send(CMD_LAMP_PROTECT_TIME, uv_lamp::ClampProtectTime(seconds));
}

void UvLampBoard::SendLampMode(int typeCode) { Send(CMD_LAMP_MODE, typeCode); }

// The frame carries right before left. The mask keeps the low byte: 100 stays 100, but 256 would
// become 0.
void UvLampBoard::SendPower(int modeCode, int rightPercent, int leftPercent) {
    Send(CMD_LAMP_POWER, modeCode, rightPercent & 0xFF, leftPercent & 0xFF);
}

// Unlike in SendPower, the mode comes last here, in the arguments and in the frame.
void UvLampBoard::SendAuxPower(int rightPercent, int leftPercent, int modeCode) {
    Send(CMD_LAMP_AUX_POWER, 1, rightPercent & 0xFF, leftPercent & 0xFF, modeCode);
}

void UvLampBoard::SendLevelFlags(int flags) { Send(CMD_LAMP_LEVEL, flags & 0xFF); }

void UvLampBoard::WriteBlock(int id, int value) {
    if (!m_pDevice) return;
    const uint8_t block[2] = {static_cast<uint8_t>(id), static_cast<uint8_t>(value)};
    m_pDevice->SendDataCommand(kWriteParamBlock, block, 2);
}

bool UvLampBoard::ReadStatus(int timeoutMs, DeviceReplyBlock& answer) {
    return Query(CMD_LAMP_STATUS, -1, MSG_LAMP_STATUS, timeoutMs, &answer);
}

bool UvLampBoard::ReadAuxStatus(int timeoutMs, DeviceReplyBlock& answer) {
    return Query(CMD_LAMP_AUX_STATUS, 1, MSG_AUX_LAMP_STATUS, timeoutMs, &answer);
}

// Returns no reply block; UvLampSequences fetches the status byte through machine_reply once this
// is true.
bool UvLampBoard::ReadLegacyStatus(int timeoutMs) {
    return Query(CMD_LAMP_STATUS_LEGACY, -1, MSG_LAMP_STATUS_LEGACY, timeoutMs, nullptr);
}
