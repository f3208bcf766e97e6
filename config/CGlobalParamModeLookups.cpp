// Print-mode, speed, copy and feather lookups of the parameter store.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "config/StoreLock.h"

namespace {

constexpr int kFeatherOffsets = 4;
constexpr int kMaxFeatherMode = 3;
// Pass counts whose feather offsets are snapped to the pass phase.
constexpr int kSnappedPassCounts[] = {2, 3, 4, 5, 6, 8, 10, 12, 16};
constexpr double kMmPerInch = 25.4;
constexpr double kBytesPerDot = 0.125;  // 1-bit data: 8 dots per byte
constexpr double kMmPerPulseYCorrectionUnit = 4000.0;

// Fraction of a feather line added by each boost mode.
double BoostFraction(int boost) {
    switch (boost) {
        case 0:
            return 0.0;
        case 2:
            return 0.2;
        case 3:
            return 0.33;
        default:
            return 0.125;
    }
}

// What a white print style does to the feather lines of a job that prints
// white: the white heads take a share of the nozzle rows (rows divided, line
// values divided), and the feather line count of the step tables is scaled.
// Styles 6 and 7 divide the rows but keep the line count.
struct WhiteStyleFeather {
    int style;
    int rowShare;
    int lineFactor;
};
constexpr WhiteStyleFeather kWhiteStyleFeathers[] = {
    {2, 2, 2}, {3, 2, 2}, {4, 3, 3}, {5, 5, 5}, {6, 3, 1}, {7, 4, 1},
};

WhiteStyleFeather FindWhiteStyleFeather(int style) {
    for (const WhiteStyleFeather& entry : kWhiteStyleFeathers) {
        if (entry.style == style) return entry;
    }
    return {style, 1, 1};
}

bool IsSnappedPassCount(int passes) {
    return std::find(std::begin(kSnappedPassCounts), std::end(kSnappedPassCounts), passes) !=
           std::end(kSnappedPassCounts);
}

int EntryOrZero(const std::vector<int>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : 0;
}

template <typename T>
bool InList(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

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

bool CGlobalParam::ParsePrintModeEntry(int mode, int& resolutionIndex, int& passIndex, int& third) {
    const LookupCache& cache = Lookups(LookupCache::PrintModeTexts);
    if (!InList(cache.PrintModes(), mode)) return false;
    const LookupCache::PrintMode& entry = cache.PrintModes()[mode];
    int* const outputs[] = {&resolutionIndex, &passIndex, &third};
    for (int i = 0; i < entry.count; ++i) *outputs[i] = entry.values[i];
    return entry.count == 3;
}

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
    const std::int64_t total = passes * TruncToInt(y / PrinterResolution + 0.5);
    const auto& totals = cache.TotalPasses();
    const auto it = std::find(totals.begin(), totals.end(), total);
    return it == totals.end() ? 0 : static_cast<int>(it - totals.begin());
}

bool CGlobalParam::LoadSpeedListForHoriRes(int horiIndex, int bits) {
    const LookupCache& cache = Lookups(LookupCache::SpeedTexts1Bit | LookupCache::SpeedTexts2Bit);
    const bool twoBits =
        (bits == 2 || (bits == -1 && BitsPerPixel == 2)) && !TotalSpeedListFor2Bits.empty();
    const auto& source = twoBits ? cache.Speeds2Bit() : cache.Speeds1Bit();
    SpeedList.clear();
    if (!InList(source, horiIndex)) return false;
    SpeedList = source[horiIndex];
    return true;
}

bool CGlobalParam::LoadSpeedListForResolution(int dpi, int bits) {
    return LoadSpeedListForHoriRes(FindHoriResolutionIndex(dpi), bits);
}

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

int CGlobalParam::FindFeatherLinesIndex(int lines, bool forJob) {
    int factor = 1;
    if (forJob) {
        if (IfPrintWhite != 0 && WhiteColorNo > 0) {
            factor = FindWhiteStyleFeather(WhiteHeadPrintStyle).lineFactor;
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
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int CGlobalParam::CalcFeatherOffsets(FeatherSetting& result, int passes, bool forJob) {
    const int allRows = TruncToInt(static_cast<double>(HeadHoleNo) * GroupNo);
    int rows = allRows;
    float divisor = 1.0f;
    int boost = FeatherBoostMode;
    const bool cwcWithoutWhite = PrintHeadRowCWCMode == 1 && IfPrintWhite == 0;

    if (forJob && IfPrintWhite == 1) {
        const int share = FindWhiteStyleFeather(WhiteHeadPrintStyle).rowShare;
        divisor = static_cast<float>(share);
        rows /= share;
        const int oil = FindHeadIndex(ColorNo - 1, 0);
        if (IfHasOil != 0 && EntryOrZero(IsPrinted, oil) != 0) {
            const int merged = CountMergedHeads(ColorNo - 1);
            // No merged oil head: nothing to share, the rows stay whole.
            int k = merged > 0 ? GroupNo / merged : 1;
            if (k == 0) k = 1;
            rows /= k;
            divisor *= static_cast<float>(k);
        }
    }
    if (forJob && IfPrintWhite != 1 && PrintHeadRowCWCMode == 1) {
        divisor = 3.0f;
        rows = static_cast<int>((2 * static_cast<std::int64_t>(rows)) / 3);
        if (boost != 0) boost = 3;
    }

    int mode = Feather.FeatherMode;
    if (mode < 0 || mode > kMaxFeatherMode) mode = 0;
    result = Feather;
    result.FeatherMode = mode;

    const int half = cwcWithoutWhite ? allRows / 2 : 0;
    if (passes <= 0) passes = 1;
    std::array<int, kFeatherOffsets> offsets{};
    if (IsSnappedPassCount(passes)) {
        const int phase = (cwcWithoutWhite ? rows / 2 : rows) % passes;
        const double fraction = BoostFraction(boost);
        for (int i = 1; i < kFeatherOffsets; ++i) {
            const int line = cwcWithoutWhite ? half : EntryOrZero(Feather.FeatherLinesList, i);
            const int boosted = TruncToInt(line + std::trunc(line * fraction));
            const int t = TruncToInt(static_cast<float>(boosted) / divisor);
            offsets[i] = phase + passes * ((std::max(t, phase) - phase) / passes);
        }
    } else {
        for (int i = 1; i < kFeatherOffsets; ++i) {
            const int line = EntryOrZero(Feather.FeatherLinesList, i);
            offsets[i] = passes * (TruncToInt(static_cast<float>(line) / divisor) / passes);
        }
    }
    result.FeatherLinesList.assign(offsets.begin(), offsets.end());
    return mode;
}

int CGlobalParam::CountMergedHeads(int colour) {
    // Walk the heads rather than the groups: a damaged file may claim more
    // groups than it has heads. Each group counts with its first head of the
    // channel, as FindHeadIndex would find it.
    const LookupCache& cache = Lookups(LookupCache::HeadList);
    const auto& heads = cache.Heads();
    int merged = 0;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const LookupCache::Head& head = heads[i];
        if (head.colour != colour || head.group < 0 || head.group >= GroupNo ||
            cache.FindHead(colour, head.group) != static_cast<int>(i)) {
            continue;
        }
        const std::size_t second = 2 * i + 1;
        if (second < MergeBit.size() && MergeBit[second] != -1) ++merged;
    }
    return merged;
}

void ComputeCopyOffsets(int* gaps, int* gapBytes, int count, int scale, int dpi) {
    if (gaps == nullptr || gapBytes == nullptr || count <= 0) return;
    const std::vector<int>& list = CGlobalParam::GetInstance()->TaskGapHoriList;
    std::fill(gaps, gaps + count, 0);
    std::fill(gapBytes, gapBytes + count, 0);
    for (int i = 1; i < count; ++i) {
        // Copies beyond the list repeat its last gap; no list means no gap.
        const int entry = list.empty() ? 0 : list[std::min<std::size_t>(i - 1, list.size() - 1)];
        gaps[i] = TruncToInt(static_cast<double>(scale) * entry);
        gapBytes[i] = TruncToInt(gaps[i] / kMmPerInch * dpi * kBytesPerDot);
    }
}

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
