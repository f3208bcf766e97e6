#pragma once

// The state one print shares between its three threads: the print thread
// (the job's pass loop), the sender thread and the pass-control thread.
// Only one print runs at a time, so these are single process-wide values.
// Each is written by one thread and polled by the others; the events that
// order the hand-over of bands are in device/DeviceGlobals.h.

#include <atomic>
#include <cstdint>

// g_printState values.
inline constexpr int kPrintWaiting = 0;  // the print thread is handling a machine state
inline constexpr int kPrintStopped = 1;
inline constexpr int kPrintRunning = 2;

extern std::atomic<int> g_printState;
// The sender has handed over its last band.
extern std::atomic<uint8_t> g_bSenderFinished;
// The job is aborted (board fault, time-out, machine offline, failed purge).
extern std::atomic<uint8_t> g_bPrintAborted;
// The pass loop has returned.
extern std::atomic<uint8_t> g_bPassLoopFinished;
// The carriage is on its way to the job's start position: pass control may
// take the next move report as the end of the first move.
extern std::atomic<uint8_t> g_bFirstMoveDone;
// The pass an interpolated job is converting: its parity chooses the columns
// the pass prints. Set by the pass loops before they convert a pass.
extern std::atomic<int> g_nInterleavePass;
