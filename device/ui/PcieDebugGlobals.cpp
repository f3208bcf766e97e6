/*
 * Defines the worker threads' stop flags, all initially clear.
 */
#include "device/ui/PcieDebugGlobals.h"

std::atomic<int32_t> g_bStopLoopSend{0};
std::atomic<int32_t> g_bStopFileSend{0};
std::atomic<int32_t> g_bStopIncValSend{0};
