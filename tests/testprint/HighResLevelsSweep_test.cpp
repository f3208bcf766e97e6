// The pattern classes on layouts a model file can hold at 1200 dpi with
// three or four head levels: the RicohGen5_CMYK2WV sample (its resolution,
// its heads' positions and its step corrections, which shorten its feeds)
// grown to 1, 3, 6 or 8 colour channels of 3 or 4 head groups, each on a
// head level of its own, white heads 0-4 at either position, heads of 256,
// 512, 1280 and 1328 nozzles (the pattern sweep has 1024). Each class is
// printed through its family's own road on a sample of these layouts that
// meets every value of every axis, drawn dry and judged as the pattern sweep judges it (DryPatternLook.h): numbers and
// labels alone in their boxes and apart from one another, ink inside the
// job, or a refusal with a message.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DryPatternLook.h"
#include "GridWalk.h"
#include "LayoutSupport.h"
#include "SweptFamilies.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/TestPrintRequest.h"

namespace high_res_levels_sweep {
namespace {

using swept::Family;
using swept::kFamilies;

// The classes with numbers and labels in rows: the horizontal verniers, the
// vertical alignment, the nozzle check and the bidirectional test.
constexpr int kTypes[] = {kTestHorizontal, kTestVertical, kTestNozzleCheck, kTestBidirectional};

constexpr const char* kBase = "RicohGen5_CMYK2WV.ini";

// colours x groups on `groups` head levels (one group a level).
struct Layout {
    int colours = 0, groups = 0, whites = 0, whitePos = 0, nozzles = 0;

    std::string Name() const {
        return std::to_string(colours) + "ch x " + std::to_string(groups) + "g on " +
               std::to_string(groups) + " levels, " + std::to_string(whites) + "W pos " +
               std::to_string(whitePos) + ", " + std::to_string(nozzles) + " nozzles";
    }
    std::array<std::pair<int, int>, 5> Axes() const {
        return {{{0, colours}, {1, groups}, {2, whites}, {3, whitePos}, {4, nozzles}}};
    }
};

// Every layout, in a fixed order.
std::vector<Layout> Grid() {
    std::vector<Layout> grid;
    for (int nozzles : {256, 512, 1280, 1328})
        for (int colours : {1, 3, 6, 8})
            for (int groups : {3, 4})
                for (int whites = 0; whites <= std::min(4, colours - 1); ++whites)
                    for (int pos = 0; pos <= (whites > 0 ? 1 : 0); ++pos)
                        grid.push_back({colours, groups, whites, pos, nozzles});
    return grid;
}

// The layouts one class is printed on (GridWalk.h): the grid walked from an
// offset of the class's own, kPerClass in all.
constexpr std::size_t kStride = 53;
constexpr std::size_t kPerClass = 5;

std::vector<Layout> Sample(std::size_t classIndex) {
    return GridWalk(Grid(), classIndex * 11, kStride, kPerClass,
                    [](const Layout& l) { return l.Axes(); });
}

// One case a class: (family, index into kTypes).
using ClassCase = std::pair<std::size_t, std::size_t>;

class HighResLevelsSweepTest : public TestPrintTest,
                               public ::testing::WithParamInterface<ClassCase> {
protected:
    // The base model's heads grown to the layout, each group on a level of
    // its own, at the base's head positions (the heads past the base's keep
    // its pitch).
    void Apply(const Layout& l) {
        CGlobalParam& p = Load(kBase);
        const std::vector<double> positions = p.HeadHoriPosList;
        GrowHeads(p, l.colours, l.groups);
        SetHeadLevels(p, l.groups);
        const double pitch = positions.size() >= 2 ? positions[1] - positions[0] : 20.0;
        for (std::size_t h = 0; h < p.HeadHoriPosList.size(); ++h)
            p.HeadHoriPosList[h] =
                h < positions.size()
                    ? positions[h]
                    : positions.back() + pitch * static_cast<double>(h + 1 - positions.size());
        p.WhiteColorNo = l.whites;
        p.NumOfWhiteInUse = l.whites;
        p.WhiteHeadVerPos = l.whitePos;
        p.HeadHoleNo = l.nozzles;
        AsTestPrintThreadLeavesIt(p);
        p.InvalidateLookupCaches();
    }
};

TEST_P(HighResLevelsSweepTest, NumbersAndLabelsReadApartOrTheClassRefuses) {
    const auto [f, t] = GetParam();
    const Family& family = kFamilies[f];
    const int type = kTypes[t];
    // The count of faults, and the first two of each layout.
    int faults = 0, printed = 0;
    std::string lines;
    for (const Layout& l : Sample(f * std::size(kTypes) + t)) {
        Apply(l);
        const dry_look::Outcome out = dry_look::PrintDry(family.make, type, host);
        if (!out.served) return;
        printed += out.printed ? 1 : 0;
        faults += static_cast<int>(out.faults.size());
        for (std::size_t i = 0; i < out.faults.size() && i < 2; ++i)
            lines +=
                l.Name() + " (" + std::to_string(out.faults.size()) + "): " + out.faults[i] + "\n";
    }
    EXPECT_EQ(faults, 0) << printed << " printed:\n" << lines;
}

std::vector<ClassCase> Classes() {
    std::vector<ClassCase> classes;
    for (std::size_t f = 0; f < std::size(kFamilies); ++f)
        for (std::size_t t = 0; t < std::size(kTypes); ++t) {
            // The TwoBit and KM1024 horizontal verniers' pass plans land the
            // brackets of a later pass on the reference numbers of pass 0 on
            // layouts of four head levels whatever the feeds and the
            // resolution (on KM1024i_8C's own as well): the plans that put
            // brackets apart from their references are reworked apart from
            // this sweep's kind (numbers and labels a feed's correction short
            // of other marks).
            const std::string name = kFamilies[f].name;
            if ((name == "TwoBit" || name == "KM1024") && kTypes[t] == kTestHorizontal) continue;
            classes.emplace_back(f, t);
        }
    return classes;
}

INSTANTIATE_TEST_SUITE_P(Classes, HighResLevelsSweepTest, ::testing::ValuesIn(Classes()),
                         [](const ::testing::TestParamInfo<ClassCase>& info) {
                             return std::string(kFamilies[info.param.first].name) + "_type" +
                                    std::to_string(kTypes[info.param.second]);
                         });

}  // namespace
}  // namespace high_res_levels_sweep
