#include "jobs/RipStepTable.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "jobs/SpectroStepTable.h"

namespace {

// Fixed corrections, one per group in group order, by interlace and the
// head groups they apply to (0: any).
struct RipCorrections {
    int interlace;
    bool nozzlesDivisible;
    int groupNo;
    std::initializer_list<int> values;
};

const RipCorrections kRipCorrections[] = {
    {4, true, 0, {-2, 1, 2, -1}},
    {6, false, 1, {-1, 0, 0, 1, 0, 0}},
    {6, false, 2, {-1, 0, 0, 1, 0, 0}},
    {6, false, 3, {-2, -2, -1, 2, 2, 1}},
};

void CorrectLast(std::vector<int>& t, int passes, int group, int value) {
    const std::size_t k = static_cast<std::size_t>(group) * static_cast<std::size_t>(passes) +
                          static_cast<std::size_t>(passes - 1);
    if (k < t.size()) t[k] += value;
}

// -1 for every group but the last, F - 1 for the last.
void Interleave(std::vector<int>& t, int passes, int interlace) {
    for (int j = 0; j < interlace; ++j)
        CorrectLast(t, passes, j, j == interlace - 1 ? interlace - 1 : -1);
}

bool ApplyFixed(std::vector<int>& t, const RipStepInput& in, bool divisible) {
    for (const RipCorrections& c : kRipCorrections) {
        if (c.interlace != in.interlace || c.nozzlesDivisible != divisible) continue;
        if (c.groupNo != 0 && c.groupNo != in.groupNo) continue;
        int j = 0;
        for (int v : c.values) CorrectLast(t, in.passes, j++, v);
        return true;
    }
    return false;
}

}  // namespace

int RipStepTable::BaseRows(const RipStepInput& in) {
    if (in.passes <= 0) return 0;
    return (in.featherMode == 0 ? in.nozzles : in.stepRows) / in.passes;
}

std::vector<int> RipStepTable::Build(const RipStepInput& in, DriverJobReason* refusal) {
    const int base = BaseRows(in);
    if (in.interlace <= 0 || base <= 0) {
        if (refusal != nullptr)
            *refusal = DriverJobReason::OfStepRows(in.featherMode == 0 ? in.nozzles : in.stepRows, in.passes);
        return {};
    }
    const int fg = in.interlace * in.passes;
    std::vector<int> t(static_cast<std::size_t>(fg), base);
    if (in.featherMode == 0) {
        const bool divisible = in.nozzles % in.interlace == 0;
        if (!ApplyFixed(t, in, divisible) && divisible) Interleave(t, in.passes, in.interlace);
    } else if (in.stepRows % in.interlace == 0) {
        Interleave(t, in.passes, in.interlace);
    }
    if (in.improveMaskRev && in.directionIndex == 0 && in.passes > 1) {
        for (std::size_t j = 1; j < t.size(); j += 2) {
            t[j - 1] += t[j];
            t[j] = 0;
        }
    }
    return t;
}

int RipStepTable::PassCount(const RipStepInput& in, const RipPassInput& c) {
    const int base = BaseRows(in);
    if (base <= 0 || in.interlace <= 0) return 0;
    const long long fn = static_cast<long long>(in.interlace) * in.nozzles;
    // The feeds that carry the last row through the first zone and on
    // through a white style's further zones, rounded once (as a file job's).
    const double feeds = static_cast<double>(c.rows + fn + c.verOffsetRows) / base +
                         SpectroStepTable::FurtherZoneFeeds(in.interlace, in.nozzles, in.stepRows,
                                                            in.passes, c.ifPrintWhite,
                                                            c.whiteHeadPrintStyle);
    // A sum that is a whole number must not round up past it.
    long long passes = static_cast<long long>(std::ceil(feeds - 1e-9));
    passes += 1;
    if (c.uvLampCtrl == 0) passes -= 2;
    if (c.extraPasses > 0) passes += c.extraPasses;
    if (passes < 0) passes = 0;
    return passes > 0x7fffffff ? 0x7fffffff : static_cast<int>(passes);
}
