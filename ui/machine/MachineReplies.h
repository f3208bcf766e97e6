#pragma once

// The board's reply values as the machine dialogs know them, read from the
// copy of the reply block their answer came with (ReplyWait::Answer).

#include <cstdint>
#include <optional>

#include "device/DeviceReplyBlock.h"

namespace machine_reply {

// Accessory reads (message 352 with byte 6 = 0x13): bytes 9-12, low first.
inline uint32_t AccessoryValue(const DeviceReplyBlock& answer) {
    const uint8_t* b = answer.accessoryReply19;
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
// Status of an accessory set of item 1 and of item 2 (0 = accepted).
inline int AccessoryAck1(const DeviceReplyBlock& answer) { return answer.accessoryReply22[2]; }
inline int AccessoryAck2(const DeviceReplyBlock& answer) { return answer.accessoryReply22b[2]; }

// The lift position of the lift query, in steps (axis 3 of message 774).
inline uint32_t LiftPosition(const DeviceReplyBlock& answer) { return static_cast<uint32_t>(answer.axisValue[3]); }
// The lift height count of the height read (axis 3 of message 769).
inline int32_t LiftHeight(const DeviceReplyBlock& answer) { return answer.axisPos3; }
// The X travel in steps (axis 0 of message 774).
inline int32_t XTravel(const DeviceReplyBlock& answer) { return answer.axisValue[0]; }
// 1 when the automatic height detection succeeded, else 0.
inline int HeightDetectResult(const DeviceReplyBlock& answer) { return answer.heightDetectZero ? 0 : 1; }

// Ink path parameter read: bytes two and three of the answer, low first.
inline int InkParamValue(const DeviceReplyBlock& answer) {
    return answer.inkParamReply[1] | answer.inkParamReply[2] << 8;
}

// Lamp status of command 3551: mode code, right percent, left percent.
inline int LampModeCode(const DeviceReplyBlock& answer) { return answer.lampStatus[0]; }
inline int LampRightPercent(const DeviceReplyBlock& answer) { return answer.lampStatus[1]; }
inline int LampLeftPercent(const DeviceReplyBlock& answer) { return answer.lampStatus[2]; }
// Auxiliary lamp status of command 3654: mode code, right and left percent.
inline int AuxModeCode(const DeviceReplyBlock& answer) { return answer.auxLampStatus[1]; }
inline int AuxRightPercent(const DeviceReplyBlock& answer) { return answer.auxLampStatus[2]; }
inline int AuxLeftPercent(const DeviceReplyBlock& answer) { return answer.auxLampStatus[3]; }

// The older board's lamp status byte (command 5001) and the front beam
// state (command 3060) are not kept by the board interface: the status is
// not known and the beam state unknown.
inline std::optional<int> LegacyLampStatus() { return std::nullopt; }
constexpr int kBeamStateUnknown = -1;
inline int FrontBeamState() { return kBeamStateUnknown; }

// Head voltages in tenths of a volt, three planes of 64 entries.
inline int HeadVoltage(const DeviceReplyBlock& answer, int index) {
    return index >= 0 && index < DeviceReplyBlock::kHeadVoltages
               ? answer.g_headVoltageReply[index]
               : 0;
}

}  // namespace machine_reply
