/*
 * Defines the shared print state, starting at kPrintWaiting (0) with every flag clear.
 */
#include "engine/PrintState.h"

std::atomic<int> g_printState{0};
std::atomic<uint8_t> g_bSenderFinished{0};
std::atomic<uint8_t> g_bPrintAborted{0};
std::atomic<uint8_t> g_bPassLoopFinished{0};
std::atomic<uint8_t> g_bFirstMoveDone{0};
std::atomic<int> g_nInterleavePass{0};
