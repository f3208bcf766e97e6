#pragma once

// Process-wide flags of the print road: the print start, the print threads,
// the loop and queue prints and the hot-folder thread meet through them.
// Plain values polled by several threads without a lock, hence atomics.

#include <atomic>
#include <cstdint>

// The hot-folder thread clears it before it asks to print a file; only the
// print thread's report of a whole print of that file sets it
// (HotFolder::OnPrintEnded). A refusal anywhere in the print start, or a
// print that ended short, leaves it clear (the print start's check refusal
// also clears it).
extern std::atomic<uint8_t> g_bHotFolderJobOk;

// Loop and queue prints.
extern std::atomic<int> g_nLoopPrintCounter;
extern std::atomic<int> g_bGroupMemberPrint;
extern std::atomic<int> g_nGroupMemberIndex;
extern std::atomic<int> g_nGroupCopyIndex;

// The print start started the print thread (a layered print's layer
// clears it before the start and reads it back).
extern std::atomic<int> g_bLayerPrintStarted;

// The lamp levels of the older USB board to restore for printing (0: not
// known yet).
extern std::atomic<int> g_lampKeptLeft;
extern std::atomic<int> g_lampKeptRight;
// The last lamp state byte the older board answered.
extern std::atomic<int> g_lampStateReply;

// Clears every flag above (tests, and nothing else).
void ResetPrintRoadGlobals();
