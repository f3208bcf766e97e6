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
#include "device/DeviceReplyBlock.h"

// Asks the board for its X travel and waits for the answer that tells
// `travel` (the status reader sets the reply event for it). False when no such
// answer came within a generous real-time guard.
inline bool WaitForTravel(CVornDeviceInterface& board, int32_t travel) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    g_evtCmdReply.Reset();
    board.SendCommand(CMD_QUERY_X_TRAVEL);
    while (g_deviceReply.axisValue[0] != travel) {
        if (std::chrono::steady_clock::now() > guard) return false;
        // Other replies set the event too: the answer is what is waited for.
        g_evtCmdReply.Wait(100);
    }
    return true;
}
