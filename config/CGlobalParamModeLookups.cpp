// Print-mode, speed, copy and feather lookups of the parameter store.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/JobFeatherOffsets.h"
#include "config/LookupFunctions.h"
#include "config/StoreLock.h"
#include "platform/Units.h"

namespace {

constexpr double kBytesPerDot = 0.125;  // 1-bit data: 8 dots per byte
constexpr double kMmPerPulseYCorrectionUnit = 4000.0;

// False for a negative index and for an empty list, so a caller that gets true may index the list
// directly.
template <typename T>
bool InList(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

// An unknown dpi gives 0, the same answer as the first entry. GetCurHoriResolutionIndex gives -1
// instead, for callers that must tell the two apart.
int CGlobalParam::FindHoriResolutionIndex(int dpi) {
    const LookupCache& cache = Lookups(LookupCache::HoriResolutionTexts);
    const auto& list = cache.HoriResolutions();
    const auto it = std::find(list.begin(), list.end(), dpi);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

int CGlobalParam::GetCurHoriResolutionIndex() {
    const LookupCache& cache =
        Lookups(LookupCache::ResolutionTexts | LookupCache::HoriResolutionTexts);
    if (!InList(cache.Resolutions(), Resolution)) return -1;
    const int x = cache.Resolutions()[Resolution].x;
    const auto& list = cache.HoriResolutions();
    const auto it = std::find(list.begin(), list.end(), x);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Writes only as many outputs as the entry has values, so the others keep what the caller put in
// them, and false can come back with some outputs already changed. LoadSpeedListForPrintMode
// relies on this: it presets the resolution index to -1 and checks that instead of the result.
bool CGlobalParam::ParsePrintModeEntry(int mode, int& resolutionIndex, int& passIndex, int& third) {
    const LookupCache& cache = Lookups(LookupCache::PrintModeTexts);
    if (!InList(cache.PrintModes(), mode)) return false;
    const LookupCache::PrintMode& entry = cache.PrintModes()[mode];
    int* const outputs[] = {&resolutionIndex, &passIndex, &third};
    // The outputs array has three slots, so entry.count must not exceed 3.
    for (int i = 0; i < entry.count; ++i) *outputs[i] = entry.values[i];
    return entry.count == 3;
}

// Multiplies the mode's passes by the number of times the native resolution fits into the vertical
// one, then looks for the product in the total pass list. With 4 passes, y = 720 and
// PrinterResolution = 360 the ratio is 2, so the position of 8 is returned. Every failure gives 0,
// which is also the position of the first entry.
int CGlobalParam::GetTotalPassIndex(int mode) {
    int resolutionIndex = 0;
    int passIndex = 0;
    int third = 0;
    if (!ParsePrintModeEntry(mode, resolutionIndex, passIndex, third)) return 0;
    const LookupCache& cache = Lookups(LookupCache::PassTexts | LookupCache::ResolutionTexts |
                                       LookupCache::TotalPassTexts);
    // Without a native resolution the mode has no pass count to find.
    if (PrinterResolution <= 0 || !InList(cache.Passes(), passIndex) ||
        !InList(cache.Resolutions(), resolutionIndex)) {
        return 0;
    }
    const std::int64_t passes = cache.Passes()[passIndex];
    const double y = cache.Resolutions()[resolutionIndex].y;
    // Adding 0.5 before truncating rounds the ratio to the nearest whole number; the 64-bit passes
    // value keeps the product from overflowing an int.
    const std::int64_t total = passes * TruncToInt(y / PrinterResolution + 0.5);
    const auto& totals = cache.TotalPasses();
    const auto it = std::find(totals.begin(), totals.end(), total);
    return it == totals.end() ? 0 : static_cast<int>(it - totals.begin());
}

// Bits of -1 means the current BitsPerPixel. The 2-bit speeds are used only when the model has a
// 2-bit list; otherwise a 2-bit request falls back to the 1-bit speeds.
bool CGlobalParam::LoadSpeedListForHoriRes(int horiIndex, int bits) {
    const LookupCache& cache = Lookups(LookupCache::SpeedTexts1Bit | LookupCache::SpeedTexts2Bit);
    const bool twoBits =
        (bits == 2 || (bits == -1 && BitsPerPixel == 2)) && !TotalSpeedListFor2Bits.empty();
    const auto& source = twoBits ? cache.Speeds2Bit() : cache.Speeds1Bit();
    // Cleared before the index check, so a bad index leaves SpeedList empty rather than holding
    // the speeds of an earlier resolution.
    SpeedList.clear();
    if (!InList(source, horiIndex)) return false;
    SpeedList = source[horiIndex];
    return true;
}

// A dpi missing from the list becomes index 0 and so loads the speeds of the first horizontal
// resolution.
bool CGlobalParam::LoadSpeedListForResolution(int dpi, int bits) {
    return LoadSpeedListForHoriRes(FindHoriResolutionIndex(dpi), bits);
}

// Returns the first mode in list order whose resolution matches both values, or -1. Modes with
// fewer than three values, or with a resolution index outside the list, are passed over.
int CGlobalParam::FindPrintModeByResolution(int x, int y) {
    const LookupCache& cache = Lookups(LookupCache::PrintModeTexts | LookupCache::ResolutionTexts);
    const auto& modes = cache.PrintModes();
    const auto& resolutions = cache.Resolutions();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].count < 3 || !InList(resolutions, modes[i].values[0])) continue;
        const LookupCache::Resolution& r = resolutions[modes[i].values[0]];
        if (r.x == x && r.y == y) return static_cast<int>(i);
    }
    return -1;
}

// Picks the list entry nearest to the wanted line count, which a job first multiplies by a factor
// for its white or row mode. For 10 lines and factor 3 the target is 30; in the list 8, 24, 36 the
// distances are 22, 6 and 6, and index 1 wins. Only an empty list gives -1.
int CGlobalParam::FindFeatherLinesIndex(int lines, bool forJob) {
    int factor = 1;
    if (forJob) {
        if (IfPrintWhite != 0 && WhiteColorNo > 0) {
            factor = JobFeatherOffsets::LineFactor(WhiteHeadPrintStyle);
        } else if (IfPrintWhite == 0 && PrintHeadRowCWCMode == 1) {
            factor = 3;
        }
    }
    const auto& list = StepPass_FeatherLinesList;
    if (list.empty()) return -1;
    const std::int64_t target = static_cast<std::int64_t>(lines) * factor;
    int best = 0;
    std::int64_t bestDistance = std::llabs(target - list[0]);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const std::int64_t distance = std::llabs(target - list[i]);
        // The strict comparison keeps the earlier entry on a tie.
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int CGlobalParam::CalcFeatherOffsets(FeatherSetting& result, int passes, bool forJob) {
    return JobFeatherOffsets::Calc(*this, result, passes, forJob, WhiteHeadPrintStyle);
}


// Entry i is the gap belonging to copy i alone, not a running sum, and the first copy stays at 0.
// With the list 5, 8, four copies and scale 1 the gaps are 0, 5, 8, 8. Both arrays must have room
// for count values.
void ComputeCopyOffsets(int* gaps, int* gapBytes, int count, int scale, int dpi) {
    if (gaps == nullptr || gapBytes == nullptr || count <= 0) return;
    const std::vector<int>& list = CGlobalParam::GetInstance()->TaskGapHoriList;
    std::fill(gaps, gaps + count, 0);
    std::fill(gapBytes, gapBytes + count, 0);
    for (int i = 1; i < count; ++i) {
        // Copies beyond the list repeat its last gap; no list means no gap.
        const int entry = list.empty() ? 0 : list[std::min<std::size_t>(i - 1, list.size() - 1)];
        gaps[i] = TruncToInt(static_cast<double>(scale) * entry);
        // Converts millimetres to dots and then to bytes: a gap of 254 at 720 dpi is 7200 dots, or
        // 900 bytes.
        gapBytes[i] = TruncToInt(gaps[i] / kMmPerInch * dpi * kBytesPerDot);
    }
}

// A positive correction shortens the pulse distance and a negative one lengthens it. A correction
// of 40 takes off 40/4000, or 1 percent, turning 0.02 into 0.0198.
double CGlobalParam::GetMmPerPulseY() {
    const double y = MmPerPulseY;
    return y - (AjustForMmPerPulseY / kMmPerPulseYCorrectionUnit) * y;
}

void CGlobalParam::ResetDbPrtShift() {
    // Called on a print's pass-control thread while the board's threads copy
    // the store.
    const auto write = StoreLock::Write();
    DbPrtShiftLR = 0;
    DbPrtShiftUpDown = 0;
    DbPrtRotateLUp = 0;
    DbPrtRotateRUp = 0;
    DbPrtShiftLR_Real = 0;
    DbPrtShiftUpDown_Real = 0;
    DbPrtRotateLUp_Real = 0;
    DbPrtRotateRUp_Real = 0;
}
