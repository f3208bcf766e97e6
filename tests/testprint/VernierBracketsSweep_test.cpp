// Every family's horizontal alignment vernier, through the family's own road
// up to the print, on the sample models and on a grid of head layouts (head
// groups 1-4 on 1-4 head levels, 128 to 1328 nozzles, colour channels and
// white heads): every tested head's brackets stand over the reference scale
// they are read against (VernierBrackets.h), or the layout is refused with a
// message before anything moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DryFactory.h"
#include "GridWalk.h"
#include "LayoutSupport.h"
#include "SweptFamilies.h"
#include "TestPaths.h"
#include "TestPrintFixture.h"
#include "VernierBrackets.h"
#include "WarmRows.h"
#include "config/CGlobalParam.h"
#include "testprint/TestPrintRequest.h"

namespace vernier_brackets_sweep {
namespace {

using swept::kFamilies;
using FamilyRow = swept::Family;

// The family the calibration workbench prints each sample model's horizontal
// test with ("6 Horizontal test"; the white heads behind the colours, "7"):
// those print, whatever the check refuses elsewhere.
struct Road {
    const char* family;
    const char* model;
};
const Road kRoads[] = {
    {"KM1024", "KM1024i_8C.ini"},
    {"KM1024", "KM1024i_6C2W_WhiteBehind.ini"},
    {"KM1024", "KyoceraKJ4A_CMYK.ini"},
    {"KM1024", "RicohGen5_CMYK2WV.ini"},
    {"TwoBit", "KM1024i_6C2W_VerOffset.ini"},
    {"Kt", "KM512_UVUSB.ini"},
    {"Polaris", "Polaris512_4G_CMYK.ini"},
    {"Konica", "Polaris512_CMYK4G.ini"},
    {"xWhite", "Polaris512_CMYKW.ini"},
    {"xWhite", "Polaris512_V4_CMYKW.ini"},
    {"FourWhite", "KM1024i_6C2W_WhiteBehind.ini"},
};

// A layout: a sample model as it stands (no colours), or the grid's heads
// renamed on a sample model's base.
struct Layout {
    std::string model;
    GridLayout grid;
    std::string Name() const { return grid.colours == 0 ? model : model + " as " + grid.Name(); }
};

// The grid: head groups 1-4 on every even split into head levels, 128 to
// 1328 nozzles, four to eight channels with and without whites beside or
// apart, on the eight-colour, Kyocera and Ricoh models as bases (their head
// positions and resolutions).
std::vector<Layout> Grid() {
    struct Colours {
        int colours, whites, whitePos;
    };
    const Colours colours[] = {{4, 0, 0}, {6, 2, 0}, {7, 3, 0}, {8, 0, 0}, {8, 2, 1}, {5, 1, 0}};
    const char* const bases[] = {"KM1024i_8C.ini", "KyoceraKJ4A_CMYK.ini", "RicohGen5_CMYK2WV.ini"};
    std::vector<Layout> grid;
    for (const char* base : bases)
        for (int nozzles : {128, 256, 512, 1024, 1328})
            for (int groups = 1; groups <= 4; ++groups)
                for (int levels = 1; levels <= groups; ++levels) {
                    if (groups % levels != 0) continue;
                    for (const Colours& c : colours)
                        grid.push_back(
                            {base, {c.colours, groups, levels, c.whites, c.whitePos, nozzles}});
                }
    return grid;
}

// The grid layouts a family is drawn on (GridWalk.h): every family meets
// every value of every axis (base, nozzles, groups, head levels, channels).
constexpr std::size_t kStride = 37;
constexpr std::size_t kPerFamily = 24;

std::vector<Layout> GridSample(std::size_t family) {
    return GridWalk(Grid(), family * 11, kStride, kPerFamily, [](const Layout& l) {
        const GridLayout& g = l.grid;
        return std::vector<std::pair<int, std::string>>{
            {0, l.model},
            {1, std::to_string(g.nozzles)},
            {2, std::to_string(g.groups)},
            {3, std::to_string(g.levels)},
            {4, std::to_string(g.groups) + "/" + std::to_string(g.levels)},
            {5, std::to_string(g.colours) + "/" + std::to_string(g.whites) + "/" +
                    std::to_string(g.whitePos)}};
    });
}

class VernierBracketsSweepTest : public TestPrintTest,
                                 public ::testing::WithParamInterface<std::size_t> {
protected:
    void Apply(const FamilyRow& family, const Layout& l) {
        CGlobalParam& p = Load(l.model);
        l.grid.ApplyTo(p);
        // The white, colour and varnish rows' family prints in their mode only.
        if (std::string(family.name) == "WCV") p.PrintHeadRowWCVMode = 1;
        AsTestPrintThreadLeavesIt(p);
    }

    // Prints the family's horizontal alignment on the layout, drawn dry and
    // judged; the faults, each with where it was found.
    void Sweep(const FamilyRow& family, const Layout& l, std::vector<std::string>* all) {
        Apply(family, l);
        std::vector<std::string> faults;
        bool looked = false;
        auto factory = family.make([&](CTestPrintBase& t) {
            looked = true;
            t.PreparePrint();
            t.InitTransfers(0.0);
            if (!t.LayoutError().empty()) return;  // the engine refuses it with its message
            const WarmRows warm(t);
            VernierBrackets judged(1);
            // Nothing drawn yet into the rows InitTransfers made.
            const std::vector<DrawExtent> fresh(t.m_pTransfers.size());
            faults = VernierBracketFaults(t, &judged, &fresh);
            references += judged.References();
            brackets += judged.Brackets();
        });
        if (!factory->Serves(kTestHorizontal)) return;
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        host.messages.clear();
        factory->PrintTest(&host, kTestHorizontal, -1, -1, -1, -1);
        if (looked) ++printed;
        if (!looked) {
            ++refused;
            if (host.messages.empty()) faults.push_back("refused without a message");
            for (const Road& road : kRoads)
                if (l.grid.colours == 0 && l.model == road.model &&
                    std::string(family.name) == road.family)
                    faults.push_back(
                        "refused on the workbench's road" +
                        (host.messages.empty() ? std::string() : ": " + host.messages.back()));
        }
        const std::string where = std::string(family.name) + " on " + l.Name() + ": ";
        for (const std::string& f : faults) all->push_back(where + f);
    }

    int printed = 0, refused = 0, references = 0, brackets = 0;
};

// The first fault of each layout, at most n of them, after the count.
std::string FirstOf(const std::vector<std::string>& faults, std::size_t n) {
    std::set<std::string> shown;
    std::string lines = std::to_string(faults.size()) + " faults\n";
    for (const std::string& f : faults) {
        if (shown.size() >= n) break;
        if (shown.insert(f.substr(0, f.find(": "))).second) lines += f + "\n";
    }
    return lines;
}

TEST_P(VernierBracketsSweepTest, EveryTestedHeadsBracketsStandOverTheirReferences) {
    const FamilyRow& family = kFamilies[GetParam()];
    std::vector<Layout> layouts;
    for (const char* model : swept::kSampleModels) layouts.push_back({model, {}});
    for (const Layout& l : GridSample(GetParam())) layouts.push_back(l);
    std::vector<std::string> faults;
    for (const Layout& l : layouts) Sweep(family, l, &faults);
    // The family prints its vernier somewhere, and the judge reads it.
    EXPECT_GT(printed, 0);
    EXPECT_GT(references, 0);
    EXPECT_GT(brackets, 0);
    EXPECT_TRUE(faults.empty()) << family.name << ": " << printed << " printed, " << refused
                                << " refused\n"
                                << FirstOf(faults, 60);
}

INSTANTIATE_TEST_SUITE_P(Families, VernierBracketsSweepTest,
                         ::testing::Range<std::size_t>(0, std::size(kFamilies)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(kFamilies[info.param].name);
                         });

}  // namespace
}  // namespace vernier_brackets_sweep
