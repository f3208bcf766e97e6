#include "config/JobFeatherOffsets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/LookupCache.h"

namespace {

constexpr int kFeatherOffsets = 4;
constexpr int kMaxFeatherMode = 3;
// Pass counts whose feather offsets are snapped to the pass phase.
constexpr int kSnappedPassCounts[] = {2, 3, 4, 5, 6, 8, 10, 12, 16};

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

// Groups whose first head of the channel has a second merge partner. The
// heads are walked rather than the groups: a damaged file may claim more
// groups than it has heads. Each group counts with its first head of the
// channel, as FindHeadIndex finds it.
int CountMergedHeads(CGlobalParam& p, int colour) {
    int merged = 0;
    for (std::size_t i = 0; i < p.HeadArrayOrder.size(); ++i) {
        const LookupCache::Head head = LookupCache::ParseHead(p.HeadArrayOrder[i]);
        if (head.colour != colour || head.group < 0 || head.group >= p.GroupNo ||
            p.FindHeadIndex(colour, head.group) != static_cast<int>(i)) {
            continue;
        }
        const std::size_t second = 2 * i + 1;
        if (second < p.MergeBit.size() && p.MergeBit[second] != -1) ++merged;
    }
    return merged;
}

}  // namespace

int JobFeatherOffsets::Calc(CGlobalParam& p, FeatherSetting& result, int passes, bool forJob,
                            int whiteStyle) {
    const int allRows = TruncToInt(static_cast<double>(p.HeadHoleNo) * p.GroupNo);
    int rows = allRows;
    float divisor = 1.0f;
    int boost = p.FeatherBoostMode;
    const bool cwcWithoutWhite = p.PrintHeadRowCWCMode == 1 && p.IfPrintWhite == 0;

    if (forJob && p.IfPrintWhite == 1) {
        const int share = FindWhiteStyleFeather(whiteStyle).rowShare;
        divisor = static_cast<float>(share);
        rows /= share;
        const int oil = p.FindHeadIndex(p.ColorNo - 1, 0);
        if (p.IfHasOil != 0 && EntryOrZero(p.IsPrinted, oil) != 0) {
            const int merged = CountMergedHeads(p, p.ColorNo - 1);
            // No merged oil head: nothing to share, the rows stay whole.
            int k = merged > 0 ? p.GroupNo / merged : 1;
            if (k == 0) k = 1;
            rows /= k;
            divisor *= static_cast<float>(k);
        }
    }
    if (forJob && p.IfPrintWhite != 1 && p.PrintHeadRowCWCMode == 1) {
        divisor = 3.0f;
        rows = static_cast<int>((2 * static_cast<std::int64_t>(rows)) / 3);
        if (boost != 0) boost = 3;
    }

    int mode = p.Feather.FeatherMode;
    if (mode < 0 || mode > kMaxFeatherMode) mode = 0;
    result = p.Feather;
    result.FeatherMode = mode;

    const int half = cwcWithoutWhite ? allRows / 2 : 0;
    if (passes <= 0) passes = 1;
    std::array<int, kFeatherOffsets> offsets{};
    if (IsSnappedPassCount(passes)) {
        const int phase = (cwcWithoutWhite ? rows / 2 : rows) % passes;
        const double fraction = BoostFraction(boost);
        for (int i = 1; i < kFeatherOffsets; ++i) {
            const int line = cwcWithoutWhite ? half : EntryOrZero(p.Feather.FeatherLinesList, i);
            const int boosted = TruncToInt(line + std::trunc(line * fraction));
            const int t = TruncToInt(static_cast<float>(boosted) / divisor);
            offsets[i] = phase + passes * ((std::max(t, phase) - phase) / passes);
        }
    } else {
        for (int i = 1; i < kFeatherOffsets; ++i) {
            const int line = EntryOrZero(p.Feather.FeatherLinesList, i);
            offsets[i] = passes * (TruncToInt(static_cast<float>(line) / divisor) / passes);
        }
    }
    result.FeatherLinesList.assign(offsets.begin(), offsets.end());
    return mode;
}

int JobFeatherOffsets::LineFactor(int whiteStyle) { return FindWhiteStyleFeather(whiteStyle).lineFactor; }
