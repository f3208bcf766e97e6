#pragma once

// The stand-in's X travel told to the program before a test print starts.
//
// A test print's range check asks the board for its travel and waits a moment
// of the program's clock for the answer, keeping the last travel told when the
// answer is late. On the sped-up clock that moment is a few real milliseconds,
// which a loaded machine easily misses: the tests have the travel told first,
// so that the check decides on the stand-in's travel however late its own
// answer comes.

#include <chrono>
#include <cstdint>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"

// Asks the board for its X travel and waits for its answer (the status
// reader posts it); true when the answer told `travel`.
inline bool WaitForTravel(CVornDeviceInterface& board, int32_t travel) {
    ReplyWait reply{MSG_AXIS_VALUE};
    board.SendCommand(CMD_QUERY_X_TRAVEL);
    return reply.Wait(120000) && g_deviceReply.axisValue[0] == travel;
}
