#pragma once

// Process-wide flags of the main frame's threads: the quit flags of its
// worker threads, the alarm latches the board status thread sets for the
// print road and the engine, and the counters of the frame's timers.
// Plain values read and written by several threads, hence atomics.

#include <atomic>
#include <cstdint>

#include "device/UvLampState.h"

// Quit flags: set by the user-interface thread, polled by the thread.
extern std::atomic<uint8_t> g_bHotFolderQuit;
extern std::atomic<uint8_t> g_bStatusThreadQuit;
extern std::atomic<uint8_t> g_bUsbReaderQuit;

// Alarm latches of the board status thread.
extern std::atomic<int> g_bMediaOutAlarm;       // media out while printing
extern std::atomic<int> g_bWasteTankAlarm;      // waste tank level
extern std::atomic<int> g_bAntiCollisionAlarm;  // X anti-collision while printing
extern std::atomic<int> g_bDoorOpen;            // door open
extern std::atomic<int> g_bSafetyGratingAlarm;  // X safety grating
extern std::atomic<int> g_bEcpTimeout;          // ECP board timeout
extern std::atomic<int> g_bPressRollerAlarm;    // press roller
extern std::atomic<int> g_bWaterFlowAlarm;      // water flow
extern std::atomic<int> g_bWaitFeedAck;         // pass control waits for 4009 after a feed

// Cancel flag: set by the cancel command, polled by the engine and the
// hot-folder thread. (A driver job's own cancel flag is in its
// DriverJobState.)
extern std::atomic<int> g_bPrintCancelled;
// A loop or queue print waits between copies for the print command.
extern std::atomic<int> g_bLoopPrintRunning;

// The low-ink pause of the preview view: 0 none, 1 shown, 2 confirmed.
extern std::atomic<int> g_lowInkState;
extern std::atomic<int> g_lowInkShown;

// Lamp powers in percent to use while printing (0: take the board's).
extern std::atomic<int> g_lampSavedLeft;
extern std::atomic<int> g_lampSavedRight;

// Seconds spent while the printing text shows.
extern std::atomic<double> g_printSeconds;
// The UV lamp idle timer's ticks and limit live with the lamp state
// (device/UvLampState.h), which the lamp dialogs set too.
