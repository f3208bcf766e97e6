#pragma once

// The UV lamp state the lamp dialogs share with the main frame: the levels
// and percents of the last power apply, which the main frame uses to bring
// lit lamps back to the operator's choice before a print, and the idle
// auto-off timer's limit and count. Written on the user-interface thread.

#include <atomic>

// Level indices of the last power apply of a lamp dialog (0 = off).
extern std::atomic<int> g_nUvLeftLevelSel;
extern std::atomic<int> g_nUvRightLevelSel;
// Percents of the last power apply (V3 boards).
extern std::atomic<int> g_nUvLeftPowerPct;
extern std::atomic<int> g_nUvRightPowerPct;

// The idle timer's running count of ticks and its limit in seconds (0 until
// a lamp dialog or the timer itself arms it).
extern std::atomic<int> g_uvIdleTicks;
extern std::atomic<int> g_uvIdleLimit;
