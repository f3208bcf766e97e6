/*
 * Holds the single definition of the shared lamp values, zero at program start.
 */
#include "device/UvLampState.h"

std::atomic<int> g_nUvLeftLevelSel{0};
std::atomic<int> g_nUvRightLevelSel{0};
std::atomic<int> g_nUvLeftPowerPct{0};
std::atomic<int> g_nUvRightPowerPct{0};

std::atomic<int> g_uvIdleTicks{0};
std::atomic<int> g_uvIdleLimit{0};
