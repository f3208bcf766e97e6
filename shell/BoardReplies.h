#pragma once

// The board's reply values as the main frame knows them, read from the
// copy of the reply block an answer came with (ReplyWait::Answer), or by the
// status thread from the block it has just decoded.

#include <array>
#include <cstdint>
#include <cstring>

#include "device/DeviceReplyBlock.h"

namespace board_reply {

// The alarm record of board message 265: byte 1 the group, byte 2 the code.
inline std::array<uint8_t, 8> AlarmRecord(const DeviceReplyBlock& answer) {
    std::array<uint8_t, 8> record{};
    std::memcpy(record.data(), answer.alarmBits1, record.size());
    return record;
}

// The input query answer: byte 3 is the queried input, non-zero = active.
inline uint8_t QueriedInput(const DeviceReplyBlock& answer) { return answer.alarmBits2[3]; }

// Lamp status of command 3551: mode, right power, left power.
inline uint8_t LampMode(const DeviceReplyBlock& answer) { return answer.lampStatus[0]; }
inline uint8_t LampRightPower(const DeviceReplyBlock& answer) { return answer.lampStatus[1]; }
inline uint8_t LampLeftPower(const DeviceReplyBlock& answer) { return answer.lampStatus[2]; }

// The 8 level bytes of the main and the second ink tanks (percent, 255 error).
inline std::array<uint8_t, 8> MainTankLevels(const DeviceReplyBlock& answer) {
    std::array<uint8_t, 8> levels{};
    std::memcpy(levels.data(), answer.inkBlock1349, levels.size());
    return levels;
}
inline std::array<uint8_t, 8> SubTankLevels(const DeviceReplyBlock& answer) {
    std::array<uint8_t, 8> levels{};
    std::memcpy(levels.data(), answer.inkBlock1351, levels.size());
    return levels;
}

// The station the board's start key named: 0 station 1, 1 station 2.
inline uint8_t StartKeyStation(const DeviceReplyBlock& answer) { return answer.printRequestFlag; }

// The system alarm answer: bit 0 press roller, bit 1 water flow.
inline uint8_t SystemAlarms(const DeviceReplyBlock& answer) { return answer.reply261; }

// The height detection's result: 0 when the detection failed.
inline int HeightDetectResult(const DeviceReplyBlock& answer) { return answer.heightDetectZero ? 0 : 1; }

}  // namespace board_reply

namespace board_reply {

// The board interface keeps no values of the board set-up answer (message
// 2903, data bytes 1 and 2) yet, and returns no code for it; until it does
// they read as 0 (no feed acknowledgement).
inline std::array<uint8_t, 2> BoardSetupReply() { return {0, 0}; }

// The three version bytes of a board's version answer (major, minor,
// revision index) are not kept by the board interface yet: they read as 0.
inline std::array<uint8_t, 3> VersionReply() { return {0, 0, 0}; }

// No message the board interface decodes carries the initialisation
// report's wiper byte or the older board's lamp state byte (the answer to
// 5001), so there are no readers for them: the branches that need them are
// left out where they would be taken (the status thread's initialisation
// report, the lamp steps around a print, the idle lamp switch-off).

}  // namespace board_reply
