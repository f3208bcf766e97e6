#pragma once

// The rules by which pass control paces and services a print: how far the
// board's data runs ahead of its commands, at which passes the maintenance
// runs, how the rear side's drift is stepped, and the job figures behind
// the progress texts.

#include <cstdint>
#include <string>

class CGlobalParam;
struct TaskItem;

// Bands smaller than this go out one pass ahead of their commands.
inline constexpr int64_t kLagBandLimit = 0x100000;

// Records beyond pass i that must be queued before pass i's commands go out:
// 1 for a small band of a front side (so that the board holds the next pass's
// data when it prints this one), else 0; 0 for test prints.
int PassLag(bool testJob, int64_t bandBytes, bool rearSide);

// The maintenance intervals count passes in pairs and never act on pass 0.
// Flash: the pass number counts from 1 when the carriage stays at a side
// (StayPosition 0 or 1), from 0 otherwise; every 2 x interval passes.
bool IsFlashPass(int pass, int stayPosition, int interval);
// Clean, wipe and purge: when pass + 1 is a multiple of 2 x interval.
bool IsIntervalPass(int pass, int interval);

// The V3 boards ("UV_PCIE_V3", "UV_USB_V3") have no frame for the wipe
// command: they cannot be told to wipe, and nothing would end a wipe there.
bool BoardTakesWipe(const std::string& boardType);

// Moves a drift towards its target by at most maxStep.
int StepToward(int drift, int target, int maxStep);

// "HH: MM: SS" (empty when below a second), then "(p% done/area sqm)" and
// "(speed sqm/h)".
std::string ProgressText(int64_t remainingSeconds, int pass, int totalPasses, double area,
                         double speed);

// Length of the printed image in mm (rows at the task's Y resolution).
double ImageLengthMm(const TaskItem& task, const CGlobalParam& param);
// Printed area of the whole job in square metres, all copies.
double JobAreaSqm(const TaskItem& task, const CGlobalParam& param);
// Rows the feed covers for the whole job: every copy, the head span and the
// gaps between vertical copies.
int JobTotalRows(const TaskItem& task, const CGlobalParam& param);
