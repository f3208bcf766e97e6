#pragma once

// The step tables a step value belongs to: four groups by the white mode
// (0 and 1 plain, 2 "_CW", 3 "_CWC", 4 "_CWKWC"), each a plain pair and a
// roller pair (step list in rows, micro list in twentieths of a pulse), and
// an entry per feather choice and pass.

#include <vector>

struct CalibrationRecord;

struct StepListPair {
    std::vector<int>* step = nullptr;
    std::vector<int>* micro = nullptr;
    bool Valid() const { return step != nullptr && micro != nullptr; }
};

// Null lists for a white mode outside 0..4.
StepListPair SelectStepLists(CalibrationRecord& record, int whiteMode, bool roller);

// Entry of (pass, feather choice) with `passCount` passes per feather row;
// -1 when either index is negative.
int StepEntryIndex(int passIndex, int featherIndex, int passCount);

// A fine value in millimetres as twentieths of a pulse of `pulseMm`: rounded
// half away from zero, or truncated toward zero with `truncate`. False when
// the pulse is not a positive length or the count does not fit an int.
bool MicroMmToCount(double mm, double pulseMm, bool truncate, int& count);
