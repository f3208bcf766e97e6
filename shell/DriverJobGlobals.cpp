/*
 * Defines the shared job values: the atomics may be read from several threads without a lock, the
 * plain header not.
 */
#include "shell/DriverJobGlobals.h"

RipFileHeader g_driverJobHeader;
std::atomic<uint64_t> g_driverBlockLength{0};
std::atomic<int> g_nDriverJobDialogState{-1};
std::atomic<int> g_nDriverJobPrintType{-1};
std::atomic<int> g_nDriverJobSpeed{-1};
std::atomic<int> g_nDriverJobDirection{-1};
std::atomic<int> g_bDriverJobChecked{0};
std::atomic<int> g_bDriverStreamOk{0};
