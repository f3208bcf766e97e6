#include "engine/FeedCompensation.h"

#include <algorithm>
#include <vector>

#include "config/CGlobalParam.h"

double g_feedStart = 0.0;
double g_feedDone = 0.0;

namespace {

constexpr double kCellMm = 10.0;

// Bed cell of a position, kept inside the table.
int CellOf(double mm, int cells) {
    const int cell = static_cast<int>(mm / kCellMm);
    return std::clamp(cell, 0, cells - 1);
}

// Fraction of its cell that a position has passed.
double CellFraction(double mm) { return mm / kCellMm - static_cast<int>(mm / kCellMm); }

// Correction in mm for the bed stretch lo..hi.
double StretchCorrection(const std::vector<double>& table, double lo, double hi) {
    const int cells = static_cast<int>(table.size());
    const int i0 = CellOf(lo, cells);
    const int i1 = CellOf(hi, cells);
    if (i0 == i1) return (hi - lo) * table[i0] / kCellMm;
    // The upper cell's share comes from the unclamped end, so a stretch that
    // runs past the table counts the last cell only with that share.
    double u = (1.0 - CellFraction(lo)) * table[i0] + CellFraction(hi) * table[i1];
    for (int i = i0 + 1; i < i1; ++i) u += table[i];
    return u;
}

}  // namespace

void ResetFeedCompensation() {
    g_feedStart = 0.0;
    g_feedDone = 0.0;
}

void GetFeedCompensation(CGlobalParam& param, int* feed) {
    if (feed == nullptr || (param.PrintVer != 5 && param.PrintVer != 7)) return;
    const double mmPerPulse = param.GetMmPerPulseY();
    if (mmPerPulse <= 0.0) return;
    const double f = mmPerPulse * *feed;
    double lo, hi;
    if (param.IsReversePrint == 1) {
        hi = std::max(g_feedStart - g_feedDone, 0.0);
        lo = std::max(g_feedStart - g_feedDone - f, 0.0);
    } else {
        lo = g_feedStart + g_feedDone;
        hi = lo + f;
    }
    g_feedDone += f;
    // Without a measured table there is nothing to correct by.
    if (param.StepForWholeFlat.empty()) return;
    const double u = StretchCorrection(param.StepForWholeFlat, lo, hi);
    *feed += static_cast<int>(u / mmPerPulse);
}
