#pragma once

// The board's reply values as the machine dialogs know them, read from the
// board object's reply record after the reply's event was set.

#include <cstdint>

#include "device/DeviceReplyBlock.h"

namespace machine_reply {

// Accessory reads (message 352 with byte 6 = 0x13): bytes 9-12, low first.
inline uint32_t AccessoryValue() {
    const uint8_t* b = g_deviceReply.accessoryReply19;
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
// Status of an accessory set of item 1 and of item 2 (0 = accepted).
inline int AccessoryAck1() { return g_deviceReply.accessoryReply22[2]; }
inline int AccessoryAck2() { return g_deviceReply.accessoryReply22b[2]; }

// The lift position of the lift query, in steps (axis 3 of message 774).
inline uint32_t LiftPosition() { return static_cast<uint32_t>(g_deviceReply.axisValue[3]); }
// The lift height count of the height read (axis 3 of message 769).
inline int32_t LiftHeight() { return g_deviceReply.axisPos3; }
// The X travel in steps (axis 0 of message 774).
inline int32_t XTravel() { return g_deviceReply.axisValue[0]; }
// 1 when the automatic height detection succeeded, else 0.
inline int HeightDetectResult() { return g_deviceReply.heightDetectZero ? 0 : 1; }

// Ink path parameter read: bytes two and three of the answer, low first.
inline int InkParamValue() {
    return g_deviceReply.inkParamReply[1] | g_deviceReply.inkParamReply[2] << 8;
}

// Lamp status of command 3551: mode code, right percent, left percent.
inline int LampModeCode() { return g_deviceReply.lampStatus[0]; }
inline int LampRightPercent() { return g_deviceReply.lampStatus[1]; }
inline int LampLeftPercent() { return g_deviceReply.lampStatus[2]; }
// Auxiliary lamp status of command 3654: mode code, right and left percent.
inline int AuxModeCode() { return g_deviceReply.auxLampStatus[1]; }
inline int AuxRightPercent() { return g_deviceReply.auxLampStatus[2]; }
inline int AuxLeftPercent() { return g_deviceReply.auxLampStatus[3]; }

// The older board's lamp status byte (command 5001) and the front beam
// state (command 3060) are not kept by the board interface: the status
// reads as 0 and the beam state as unknown.
inline int LegacyLampStatus() { return 0; }
constexpr int kBeamStateUnknown = -1;
inline int FrontBeamState() { return kBeamStateUnknown; }

// Head voltages in tenths of a volt, three planes of 64 entries.
inline int HeadVoltage(int index) {
    return index >= 0 && index < DeviceReplyBlock::kHeadVoltages
               ? g_deviceReply.g_headVoltageReply[index]
               : 0;
}

}  // namespace machine_reply
