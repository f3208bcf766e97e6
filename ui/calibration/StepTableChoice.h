#pragma once

// The step tables a step value belongs to: four groups by the white mode
// (0 and 1 plain, 2 "_CW", 3 "_CWC", 4 "_CWKWC"), each a plain pair and a
// roller pair (step list in rows, micro list in twentieths of a pulse), and
// an entry per feather choice and pass.

#include <vector>

struct CalibrationRecord;
class CGlobalParam;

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
// The largest fine value in millimetres, either sign, that the field may
// take: at most `spinLimit` (the field's spin range), and with a pulse
// length a count that fits an int (without one the value cannot be stored,
// which CheckStepValue says).
double MicroMmLimit(double pulseMm, double spinLimit);
// The pulse length the fine value of the store's step table is counted in.
double MicroPulseMm(CGlobalParam& p);

class CGlobalParam;

enum class StepValueError {
    None,
    NoEntry,  // the lists of the white mode have no entry at the index
    NoPulse,  // no pulse length to convert the fine value with, or a count beyond an int
};

// The roller table's lists and pulse are in use (RollerFlatIfInstall and
// RollerFlatMode both 1).
bool IsRollerMode(const CGlobalParam& p);

// Whether a step value of white mode `whiteMode` can be stored at `index`;
// the fine value's count (twentieths of the corrected Y pulse, or of
// MmPerPulseS in roller mode) in `microCount`.
StepValueError CheckStepValue(CGlobalParam& p, int whiteMode, int index, double microMm,
                              int& microCount);
// Stores a checked step value and the white mode; the base value corrects the
// Y pulse from then on (not in roller mode, whose feed does not use it).
void StoreStepValue(CGlobalParam& p, int whiteMode, int index, int step, int microCount,
                    int baseValue);
