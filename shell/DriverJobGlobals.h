#pragma once

// What the driver-job intake, the driver job settings window and the driver
// print start share, process-wide. What belongs to one job (its data's end,
// its cancel, its outcome) is in that job's DriverJobState.

#include <atomic>
#include <cstdint>

#include "engine/load/RipFileHeader.h"

// The header of the current driver job, copied from its first block. Written
// and read on the user-interface thread only.
extern RipFileHeader g_driverJobHeader;
// The length of the last block announced.
extern std::atomic<uint64_t> g_driverBlockLength;

// The settings window's answer: -1 while not answered, 1 confirmed, 0
// cancelled; and the list positions chosen (-1: nothing selected).
extern std::atomic<int> g_nDriverJobDialogState;
extern std::atomic<int> g_nDriverJobPrintType;
extern std::atomic<int> g_nDriverJobSpeed;
extern std::atomic<int> g_nDriverJobDirection;

// The driver print start: the job passed its checks, and its stream may be
// fed (both set by the start, read by the intake before it feeds block 1).
extern std::atomic<int> g_bDriverJobChecked;
extern std::atomic<int> g_bDriverStreamOk;
