#include "jobs/SpectroStepTable.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace {

// Which entry of a group carries its correction.
enum class At { First, Last };

// One fixed set of corrections: one value per group, in group order.
struct Corrections {
    int interlace;
    At at;
    std::initializer_list<int> values;
};

// 382-nozzle heads on the fourth board generation, without feathering (or
// with it, on the step rows).
constexpr int kHead382Entries = 3;
const Corrections kHead382[kHead382Entries] = {
    {6, At::Last, {-1, 0, 0, 1, 0, 0}},
    {4, At::Last, {1, -4, -1, 4}},
    {8, At::Last, {0, 0, -1, 0, 0, 0, 1, 0}},
};

// The colour-white-colour tables with feathering: corrections of the first
// entry of each group, by interlace, boost and solid colour mode (0, 1, 2+).
struct CwcTable {
    int interlace;
    bool boost;
    std::initializer_list<int> solid0;
    std::initializer_list<int> solid1;  // repeated to fill the groups
    std::initializer_list<int> solid2;  // repeated to fill the groups
};
const CwcTable kCwcTables[] = {
    {4, true,
     {-1, -1, 1, 3, 1, -1, 1, -1, 1, -1, 1, -1, -1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1},
     {-2, 2},
     {1, -1}},
    {4, false, {-1, -1, 1, 3, 1, -1, 1, -1, -1, -1, 1, -1, 1, -1, 1, -1}, {-2, 2}, {1, -1}},
    {6, true,
     {-1, -1, -1, 2, 5, -1, 2, -1, -1, 2, -1, -1, 2, -1, -1, 2, -1, -1,
      -1, -1, -1, 2, -1, -1, 2, -1, -1, 2, -1, -1, 2, -1, -1, 2, -1, -1},
     {-2, -2, 4},
     {2, -1, -1}},
    {6, false,
     {-1, -1, -1, 2, 5, -1, 2, -1, -1, 2, -1, -1, -1, -1, -1, 2, -1, -1, 2, -1, -1, 2, -1, -1},
     {-2, -2, 4},
     {2, -1, -1}},
};

class Table {
public:
    Table(std::vector<int>& t, int passes) : m_t(t), m_g(passes) {}

    // Adds value to the chosen entry of group j (when the group exists).
    void Correct(int group, At at, int value) {
        const std::size_t k =
            static_cast<std::size_t>(group) * static_cast<std::size_t>(m_g) +
            (at == At::Last ? static_cast<std::size_t>(m_g - 1) : 0);
        if (k < m_t.size()) m_t[k] += value;
    }
    void Apply(At at, std::initializer_list<int> values) {
        int j = 0;
        for (int v : values) Correct(j++, at, v);
    }
    // The values repeated over `groups` groups.
    void ApplyRepeated(At at, std::initializer_list<int> values, int groups) {
        const std::span<const int> v(values.begin(), values.size());
        for (int j = 0; j < groups; ++j) Correct(j, at, v[static_cast<std::size_t>(j) % v.size()]);
    }
    // The interleave rule: -1 for every group but the last of F, F - 1 there.
    void Interleave(At at, int interlace) {
        for (int j = 0; j < interlace; ++j) Correct(j, at, j == interlace - 1 ? interlace - 1 : -1);
    }

private:
    std::vector<int>& m_t;
    int m_g;
};

bool Is382OnGen4(const StepTableInput& in) { return in.printVer == 4 && in.headHoleNo == 382; }

// Cases A1 and B1: rows X (N or O).
void Fill382(Table& t, const StepTableInput& in, int rows) {
    for (const Corrections& c : kHead382) {
        if (c.interlace == in.interlace) {
            t.Apply(c.at, c.values);
            return;
        }
    }
    if (rows % in.interlace == 0) t.Interleave(At::Last, in.interlace);
}

// Case A2.
void FillPlain(Table& t, const StepTableInput& in) {
    const int f = in.interlace;
    if (in.nozzles % f == 0) {
        if (f == 4)
            t.Apply(At::Last, {-1, -1, -1, 3});
        else
            t.Interleave(At::First, f);
        return;
    }
    if (f != 6) return;
    if (in.groupNo == 1 || in.groupNo == 2 || in.groupNo == 4)
        t.Apply(At::Last, {-1, 0, 0, 1, 0, 0});
    else if (in.groupNo == 3 || in.groupNo == 6)
        t.Apply(At::Last, {-2, -2, -1, 2, 2, 1});
}

// Case B2.
void FillFeathered(Table& t, const StepTableInput& in) {
    const int f = in.interlace;
    if (in.stepRows % f != 0) return;
    const bool solid = in.solidColorMode == 2 || in.solidColorMode == 3;
    if (solid && f == 4)
        t.Apply(At::Last, {-1, -2, 1, 2});
    else if (solid && f == 6)
        t.Apply(At::Last, {-1, -3, 2, -3, 2, 3});
    else
        t.Interleave(At::Last, f);
}

// Case C1.
void FillCwc(Table& t, const StepTableInput& in) {
    const int f = in.interlace;
    if (in.nozzles % f == 0) {
        if (f == 4)
            t.Apply(At::Last, {-1, -1, 1, 3, -1, -1, 1, -1});
        else
            t.Interleave(At::First, f);
    } else if (f == 6) {
        t.Apply(At::Last, {-3, 3, -3, 0, 3, 3, -3, -3, 3, 0, -3, 3});
    }
}

// Case C2.
void FillCwcFeathered(Table& t, const StepTableInput& in) {
    const int f = in.interlace;
    if (in.stepRows % f != 0) return;
    if (f == 4 || f == 6) {
        const int groups = (in.featherBoost ? 6 : 4) * f;
        for (const CwcTable& c : kCwcTables) {
            if (c.interlace != f || c.boost != in.featherBoost) continue;
            if (in.solidColorMode == 1)
                t.ApplyRepeated(At::First, c.solid1, groups);
            else if (in.solidColorMode >= 2)
                t.ApplyRepeated(At::First, c.solid2, groups);
            else
                t.Apply(At::First, c.solid0);
            return;
        }
        return;
    }
    for (int j = 0; j < 2 * f; ++j) t.Correct(j, At::Last, (j + 1) % f == 0 ? f - 1 : -1);
}

}  // namespace

int SpectroStepTable::Size(const StepTableInput& in) {
    const int fg = in.interlace * in.passes;
    if (!in.cwc) return fg;
    if (in.featherMode <= 0) return 2 * fg;
    return in.featherBoost ? 6 * fg : 4 * fg;
}

int SpectroStepTable::BaseRows(const StepTableInput& in) {
    if (in.passes <= 0) return 0;
    return (in.featherMode > 0 ? in.stepRows : in.nozzles) / in.passes;
}

std::vector<int> SpectroStepTable::Build(const StepTableInput& in, DriverJobReason* refusal) {
    const int base = BaseRows(in);
    if (in.interlace <= 0 || in.passes <= 0 || base <= 0) {
        if (refusal != nullptr)
            *refusal = DriverJobReason::OfStepRows(in.featherMode > 0 ? in.stepRows : in.nozzles, in.passes);
        return {};
    }
    std::vector<int> entries(static_cast<std::size_t>(Size(in)), base);
    Table t(entries, in.passes);
    if (!in.cwc && in.featherMode <= 0)
        Is382OnGen4(in) ? Fill382(t, in, in.nozzles) : FillPlain(t, in);
    else if (!in.cwc)
        Is382OnGen4(in) ? Fill382(t, in, in.stepRows) : FillFeathered(t, in);
    else if (in.featherMode <= 0)
        FillCwc(t, in);
    else
        FillCwcFeathered(t, in);

    // The feed after every second pass when the masks print reversed pairs.
    if (in.passes > 1 && in.improveMaskRev && in.directionIndex == 0) {
        const std::size_t fg = static_cast<std::size_t>(in.interlace) * in.passes;
        for (std::size_t j = 1; j < fg && j < entries.size(); j += 2) {
            entries[j - 1] += entries[j];
            entries[j] = 0;
        }
    }
    return entries;
}

int SpectroStepTable::WhiteZonesAfterTheFirst(int style) {
    switch (style) {
        case 2:
        case 3:
            return 1;
        case 4:
        case 6:
            return 2;
        case 5:
            return 4;
        case 7:
            return 3;
        default:
            return 0;
    }
}

double SpectroStepTable::FurtherZoneFeeds(int interlace, int nozzles, int stepRows, int passes,
                                          int ifPrintWhite, int whiteHeadPrintStyle) {
    const int zones = ifPrintWhite == 1 ? WhiteZonesAfterTheFirst(whiteHeadPrintStyle) : 0;
    if (zones <= 0 || passes <= 0 || stepRows <= 0) return 0.0;
    const double perPass = static_cast<double>(stepRows) / passes;
    return static_cast<double>(interlace) * nozzles / perPass * zones;
}

int SpectroStepTable::PassCount(const StepTableInput& in, const PassCountInput& c) {
    const int base = BaseRows(in);
    if (base <= 0 || in.interlace <= 0) return 0;
    const long long fn = static_cast<long long>(in.interlace) * in.nozzles;
    const long long lead = in.cwc ? static_cast<long long>(std::floor(1.5 * static_cast<double>(fn))) : fn;
    // Feeds that carry the last row through the first zone...
    double feeds = static_cast<double>(c.totalRows + lead + c.verOffsetRows) / base;
    // ...and on through the white style's further zones. One rounding over
    // both: rounding each part on its own (and taking a pass off the zones')
    // ended a job up to a pass early, before its last rows reached the last
    // zone, and a short two-layer job lost most of its top layer.
    feeds += FurtherZoneFeeds(in.interlace, in.nozzles, in.stepRows, in.passes, c.ifPrintWhite,
                              c.whiteHeadPrintStyle);
    // A sum of quotients that is a whole number must not round up past it.
    long long passes = static_cast<long long>(std::ceil(feeds - 1e-9));
    passes += c.uvLampCtrl == 0 ? -1 : 1;
    if (c.extraPasses > 0) passes += c.extraPasses;
    if (passes < 0) passes = 0;
    return passes > 0x7fffffff ? 0x7fffffff : static_cast<int>(passes);
}
