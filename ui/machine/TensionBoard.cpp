/*
 * Turns the requests for torque, gear ratio, fans and media tension into device commands and their
 * replies into numbers or text. Reads, awaited sets and fan sets each go through one helper, which
 * sets up the reply wait before sending and then waits for a limited time. A missing device and a
 * missing answer look the same to the caller: an empty optional, or nothing at all for the methods
 * without a result. The motor command is sent without waiting.
 */
#include "ui/machine/TensionBoard.h"

#include <string>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"

namespace {

constexpr int kGroupRead = 3;
constexpr int kGroupSet = 6;
constexpr int kSubTorqueRead = 18;
constexpr int kSubTorqueSet = 284;
// Serves for both reading and setting the ratio; the group number tells the two apart. Torque and
// fan speed have separate codes for each direction.
constexpr int kSubGearRatio = 344;
constexpr int kSubFanSwitch = 8192;
constexpr int kSubFanSpeedSet = 8193;
constexpr int kSubFanState = 8449;
constexpr int kSubFanSpeedRead = 8450;
constexpr int kFanOn = 2;
constexpr int kFanOff = 1;
constexpr int kFanStateOn = 3;
constexpr int kTorqueWaitMs = 1000;
constexpr int kReplyWaitMs = 3000;
// A fan set is not answered for, but the board acknowledges it: waiting a
// moment for that keeps a late acknowledgement from ending the next read's
// wait before its own answer came.
constexpr int kFanAckWaitMs = 300;
constexpr uint32_t kMaxGearValue = 200000;
constexpr int kMaxFanSpeed = 100;

}  // namespace

std::optional<uint32_t> TensionBoard::Read(int item, int sub, int timeoutMs) {
    if (!m_device) return std::nullopt;
    // The wait object is made before the command goes out, so that an answer arriving at once is
    // not missed. SetAwaited and SetFan keep the same order.
    ReplyWait reply{MSG_ACCESSORY};
    const bool answered = machine_wait::SendAndWait(reply.Event(), timeoutMs, [&] {
        // A read has no value to send, so -1 fills the place where the sets pass theirs.
        m_device->SendCommand(CMD_ACCESSORY_PARAM, kGroupRead, item, sub, -1, 0);
    });
    if (!answered) return std::nullopt;
    return machine_reply::AccessoryValue(reply.Answer());
}

std::optional<int> TensionBoard::SetAwaited(int item, int sub, int value, int ackOfItem) {
    if (!m_device) return std::nullopt;
    // The front and the rear tension acknowledge with their own code.
    ReplyWait reply{MSG_ACCESSORY_22};
    const bool answered = machine_wait::SendAndWait(reply.Event(), kReplyWaitMs, [&] {
        m_device->SendCommand(CMD_ACCESSORY_PARAM, kGroupSet, item, sub, value, 0);
    });
    if (!answered) return std::nullopt;
    const DeviceReplyBlock& answer = reply.Answer();
    // The two acknowledgements are decoded by different functions, so ackOfItem has to name the
    // item that was set.
    return ackOfItem == kItemFront ? machine_reply::AccessoryAck1(answer) : machine_reply::AccessoryAck2(answer);
}

void TensionBoard::SetFan(int fan, int sub, int value) {
    if (!m_device) return;
    ReplyWait reply{MSG_ACCESSORY};
    // The outcome is dropped on purpose: callers are not told whether the board acknowledged.
    machine_wait::SendAndWait(reply.Event(), kFanAckWaitMs, [&] {
        // Fans 0 to 3 become items 32 to 35. The number is not checked here.
        m_device->SendCommand(CMD_ACCESSORY_PARAM, kGroupSet, kItemFan1 + fan, sub, value, 0);
    });
}

std::optional<int> TensionBoard::ReadTorque(int item) {
    const auto v = Read(item, kSubTorqueRead, kTorqueWaitMs);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<int> TensionBoard::ReadGearRatio() {
    const auto v = Read(kItemFront, kSubGearRatio, kReplyWaitMs);
    if (!v) return std::nullopt;
    // The board holds the ratio as its distance below kGearBase: a board value of 4200 reads as
    // 800, and SetGearRatio(800) sends 4200. Testing the limit first also keeps the conversion to
    // int within range.
    return *v <= kMaxGearValue ? kGearBase - static_cast<int>(*v) : -1;
}

std::optional<std::string> TensionBoard::ReadFanText(int fan) {
    const auto state = Read(kItemFan1 + fan, kSubFanState, kReplyWaitMs);
    if (!state) return std::nullopt;
    // Only the low byte counts, so 0x0103 is "ON"; any low byte other than 3 is "OFF".
    const std::string onOff = (*state & 0xFF) == kFanStateOn ? "ON" : "OFF";
    const auto speed = Read(kItemFan1 + fan, kSubFanSpeedRead, kReplyWaitMs);
    // Without a speed the state already read is discarded too, so the text is complete or absent.
    // The two reads have a time limit of 3 seconds each.
    if (!speed) return std::nullopt;
    if (*speed <= static_cast<uint32_t>(kMaxFanSpeed)) return onOff + " " + std::to_string(*speed);
    return onOff + " ERR";
}

std::optional<int> TensionBoard::SetRearTorque(int torque) {
    return SetAwaited(kItemRear, kSubTorqueSet, torque, kItemRear);
}

std::optional<int> TensionBoard::SetGearRatio(int ratio) {
    return SetAwaited(kItemFront, kSubGearRatio, kGearBase - ratio, kItemFront);
}

void TensionBoard::SetFanSpeed(int fan, int speed) { SetFan(fan, kSubFanSpeedSet, speed); }

void TensionBoard::SwitchFan(int fan, bool on) { SetFan(fan, kSubFanSwitch, on ? kFanOn : kFanOff); }

void TensionBoard::Tension(bool tighten, int pulses) {
    if (!m_device) return;
    // The direction is carried by the command code and the pulse count is passed on unchanged. No
    // reply is awaited, so the caller does not learn whether the media moved.
    m_device->SendCommand(tighten ? CMD_TENSION_TIGHTEN : CMD_TENSION_LOOSEN, pulses, -1, -1, -1, 0);
}
