#pragma once

// The stop flags of the PCIe debug dialog's worker threads: set by the
// dialog's buttons, polled by the threads before their next frame or after
// their current pause.

#include <atomic>
#include <cstdint>

// "Stop": ends the frame loop of "Loop Send" and "IncVal CMD".
extern std::atomic<int32_t> g_bStopLoopSend;
// "StopFile": ends "Send File" and "Loop File".
extern std::atomic<int32_t> g_bStopFileSend;
// "Print End": ends the data stream of "Send IncVal".
extern std::atomic<int32_t> g_bStopIncValSend;
