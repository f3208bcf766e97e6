/*
 * Chooses which step and micro lists of the record a white mode and the roller setting address,
 * then checks, converts and writes one entry of them. CheckStepValue has to run first: it
 * establishes that the entry exists and yields the micro count that StoreStepValue writes
 * unchanged. Both work out the roller mode from the parameters again, so those must not change
 * between the two calls.
 */
#include "ui/calibration/StepTableChoice.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "config/CGlobalParam.h"
#include "config/CalibrationRecord.h"

namespace {

// Pointers to members rather than to lists, so one constant table serves whichever record is
// passed in.
struct StepGroup {
    std::vector<int> CalibrationRecord::*step;
    std::vector<int> CalibrationRecord::*micro;
    std::vector<int> CalibrationRecord::*rollerStep;
    std::vector<int> CalibrationRecord::*rollerMicro;
};

// By white mode: 0 and 1 share the plain group.
constexpr StepGroup kStepGroups[] = {
    {&CalibrationRecord::StepPass, &CalibrationRecord::StepPassMicro,
     &CalibrationRecord::StepPassRoller, &CalibrationRecord::StepPassMicroRoller},
    {&CalibrationRecord::StepPass, &CalibrationRecord::StepPassMicro,
     &CalibrationRecord::StepPassRoller, &CalibrationRecord::StepPassMicroRoller},
    {&CalibrationRecord::StepPass_CW, &CalibrationRecord::StepPassMicro_CW,
     &CalibrationRecord::StepPassRoller_CW, &CalibrationRecord::StepPassMicroRoller_CW},
    {&CalibrationRecord::StepPass_CWC, &CalibrationRecord::StepPassMicro_CWC,
     &CalibrationRecord::StepPassRoller_CWC, &CalibrationRecord::StepPassMicroRoller_CWC},
    {&CalibrationRecord::StepPass_CWKWC, &CalibrationRecord::StepPassMicro_CWKWC,
     &CalibrationRecord::StepPassRoller_CWKWC, &CalibrationRecord::StepPassMicroRoller_CWKWC},
};

}  // namespace

StepListPair SelectStepLists(CalibrationRecord& record, int whiteMode, bool roller) {
    // The white mode indexes kStepGroups directly, so the order of its entries matters.
    if (whiteMode < 0 || whiteMode >= static_cast<int>(std::size(kStepGroups))) return {};
    const StepGroup& g = kStepGroups[whiteMode];
    if (roller) return {&(record.*g.rollerStep), &(record.*g.rollerMicro)};
    return {&(record.*g.step), &(record.*g.micro)};
}

// Entries run pass by pass within a feather row: pass 2 of feather choice 1 with 4 passes is 1 x 4
// + 2 = 6. The sum is formed in long long, so a product beyond an int gives -1 instead of
// overflowing. passIndex is not compared with passCount; the caller keeps it below.
int StepEntryIndex(int passIndex, int featherIndex, int passCount) {
    if (passIndex < 0 || featherIndex < 0 || passCount < 0) return -1;
    const long long index = static_cast<long long>(featherIndex) * passCount + passIndex;
    return index > INT_MAX ? -1 : static_cast<int>(index);
}

// A value of 0.125 mm with a 1 mm pulse gives 2.5 twentieths: 3 when rounded, 2 when truncated. On
// failure `count` is left untouched.
bool MicroMmToCount(double mm, double pulseMm, bool truncate, int& count) {
    if (!std::isfinite(mm) || !std::isfinite(pulseMm) || pulseMm <= 0.0) return false;
    const double raw = mm * 20.0 / pulseMm;
    const double whole = truncate ? std::trunc(raw) : std::round(raw);
    if (!std::isfinite(whole) || whole > INT_MAX || whole < INT_MIN) return false;
    count = static_cast<int>(whole);
    return true;
}

// Inverts the conversion of MicroMmToCount for the largest count: with a 0.01 mm pulse that is
// about 1,073,742 mm, so a smaller spinLimit decides.
double MicroMmLimit(double pulseMm, double spinLimit) {
    if (!std::isfinite(pulseMm) || pulseMm <= 0.0) return spinLimit;
    // A whole count short of the int's end, so that rounding stays inside.
    return std::min(spinLimit, (static_cast<double>(INT_MAX) - 1.0) * pulseMm / 20.0);
}

bool IsRollerMode(const CGlobalParam& p) {
    return p.RollerFlatIfInstall == 1 && p.RollerFlatMode == 1;
}

double MicroPulseMm(CGlobalParam& p) {
    return IsRollerMode(p) ? p.MmPerPulseS : p.GetMmPerPulseY();
}

StepValueError CheckStepValue(CGlobalParam& p, int whiteMode, int index, double microMm,
                              int& microCount) {
    const bool roller = IsRollerMode(p);
    const StepListPair lists = SelectStepLists(p, whiteMode, roller);
    if (!lists.Valid() || index < 0 || static_cast<size_t>(index) >= lists.step->size() ||
        static_cast<size_t>(index) >= lists.micro->size())
        return StepValueError::NoEntry;
    const double pulse = MicroPulseMm(p);
    // The roller flag doubles as the truncate argument: roller counts are cut toward zero, the
    // others rounded.
    if (!MicroMmToCount(microMm, pulse, roller, microCount)) return StepValueError::NoPulse;
    return StepValueError::None;
}

void StoreStepValue(CGlobalParam& p, int whiteMode, int index, int step, int microCount,
                    int baseValue) {
    // Set ahead of the list checks, so the white mode is stored even when no entry is written.
    p.WhiteStepCheckType = whiteMode;
    const bool roller = IsRollerMode(p);
    const StepListPair lists = SelectStepLists(p, whiteMode, roller);
    if (!lists.Valid() || index < 0) return;
    const size_t at = static_cast<size_t>(index);
    if (at < lists.step->size()) (*lists.step)[at] = step;
    if (at < lists.micro->size()) (*lists.micro)[at] = microCount;
    // Comes after the micro count was worked out with the pulse in force at the check; the new
    // base value does not alter that count.
    if (!roller) p.AjustForMmPerPulseY = baseValue;
}
