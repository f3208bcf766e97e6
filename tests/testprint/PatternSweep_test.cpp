// Every pattern class of every family, on the sample models and on the head
// layouts a model file can hold (every sample model as a base, grown to
// colour channels x head groups on their head levels x white heads x white
// head position x nozzle count, and again among the layouts where labels
// crowd most: LayoutWalk.h), through the family's own road up to the print:
// the job the framework sized must hold everything the pattern draws. Each
// pattern is drawn pass by pass, without a board: every channel the class
// says it prints has ink and no other has any, no dot lies outside the job's
// columns or off a head's nozzles, every feed is a whole move forward, every
// label and number reads on its own on the media with every channel as it
// lands together (its dots all there, no other ink in its box, no other
// glyph's box met), every horizontal vernier's brackets stand over their
// references (VernierBrackets.h), and a layout a class cannot print is
// refused with a message (DryPatternLook.h). On the layouts every class
// meets every value of every axis and every arrangement of head levels x
// groups x whites x nozzles. A refusal because the white heads' lead would
// put one head's marks on another's is met on no sample model, and on the
// layouts only where the white heads stand a whole head or more ahead of
// the colours or behind them (LeadRefusalExpected).

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DryFactory.h"
#include "DryPatternLook.h"
#include "LayoutSupport.h"
#include "LayoutWalk.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintTexts.h"
#include "platform/StringTable.h"
#include "TestPaths.h"

namespace pattern_sweep {
namespace {

using dry_look::Faults;

using swept::kFamilies;
using FamilyRow = swept::Family;

// Shards each family's classes are dealt to on the sample models (by the
// work they take), in the order of kFamilies; on the layouts, twice as many.
constexpr int kParts[] = {6, 3, 3, 3, 1, 3, 4, 3, 3, 3, 3};
static_assert(std::size(kParts) == std::size(kFamilies));

using layout_walk::kTypes;

// Whether the white heads' lead may refuse a class on the layout in the
// store: where the white heads stand a whole head (or more) ahead of the
// colours or behind them, each white mark lands on the media rows a head of
// the pattern's other lead takes in the pass a head's feed away, in the
// columns the pattern gives its marks, and a pattern that leaves no such
// gap between its heads' marks cannot be read there. A lead of less than a
// head (white heads set a few rows off the colours' row) moves no mark by
// as much as the room the pattern leaves between its rows of marks: a
// refusal there is a fault of the pattern.
bool LeadRefusalExpected(const CGlobalParam& p) {
    const int lead = p.WhiteHeadVerPos < 0 ? -p.WhiteHeadVerPos : p.WhiteHeadVerPos;
    return p.HeadHoleNo > 0 && lead >= p.HeadHoleNo;
}

// One shard of the sweep, one gtest case (ctest runs them side by side):
// every `parts`-th class the family serves, from the part's own, on the
// sample models as they stand or on each class's walk of layouts.
struct Shard {
    std::size_t family;
    int part;
    bool layouts;
    int Parts() const { return (layouts ? 2 : 1) * kParts[family]; }
};

std::string ShardName(const Shard& s) {
    return std::string(kFamilies[s.family].name) + "_" + std::to_string(s.part + 1) + "of" +
           std::to_string(s.Parts()) + (s.layouts ? "_Layouts" : "_SampleModels");
}

void PrintTo(const Shard& s, std::ostream* os) { *os << ShardName(s); }

class PatternSweepTest : public TestPrintTest, public ::testing::WithParamInterface<Shard> {
protected:
    CGlobalParam& Apply(const ModelLayout& l) {
        CGlobalParam& p = Load(l.model);
        l.ApplyTo(p);
        AsTestPrintThreadLeavesIt(p);
        param = &p;
        return p;
    }

    // Prints one class of the family (a type it serves) on the layout through
    // the family's own road, drawn dry; false when the class refuses the
    // layout.
    bool Sweep(const FamilyRow& family, int type, const ModelLayout& l, Faults* all) {
        Apply(l);
        Faults faults;
        bool looked = false;
        auto factory = family.make([&](CTestPrintBase& t) {
            looked = true;
            if (!dry_look::Look(t, type, &faults)) ++engineRefused;
        });
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        host.messages.clear();
        factory->PrintTest(&host, type, -1, -1, -1, -1);
        if (looked) ++printed;
        const std::string where =
            std::string(family.name) + " type " + std::to_string(type) + " on " + l.Name() + ": ";
        if (!looked) {
            ++refused;
            if (host.messages.empty()) faults.push_back("refused without a message");
            NoteLeadRefusal(where);
        }
        for (const std::string& f : faults) all->push_back(where + f);
        return looked;
    }

    // A refusal because the white heads' lead would put one head's marks on
    // another's names the lead (WhiteHeadVerPos with its value); the layouts
    // so refused, one a line, and those of them whose lead is shorter than
    // a head (LeadRefusalExpected).
    void NoteLeadRefusal(const std::string& where) {
        const std::string text = platform::LoadStringRes(test_print_texts::kMarksMeetByLead);
        const std::string opening = text.substr(0, text.find('%'));
        if (host.messages.empty()) return;
        const std::string& message = host.messages.back();
        if (message.compare(0, opening.size(), opening) != 0) return;
        leadRefused += where + message + "\n";
        ++leadRefusals;
        if (!LeadRefusalExpected(*param)) shortLead += where + message + "\n";
        const std::string lead = "WhiteHeadVerPos " + std::to_string(param->WhiteHeadVerPos);
        if (param->WhiteHeadVerPos == 0 || message.find(lead) == std::string::npos)
            unnamed += where + message + "\n";
    }

    int printed = 0, refused = 0, engineRefused = 0, leadRefusals = 0;
    std::string leadRefused, shortLead, unnamed;
    CGlobalParam* param = nullptr;
};

// The faults of each pattern class (family and type): how many, and the
// first of them on each layout, at most n lines.
std::string FirstOf(const Faults& faults, std::size_t n) {
    std::vector<std::pair<std::string, int>> counts;
    std::set<std::string> shown;
    std::string lines;
    for (const std::string& f : faults) {
        const std::string pattern = f.substr(0, f.find(" on "));
        const std::string layout = f.substr(0, f.find(": "));
        auto at = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == pattern; });
        if (at == counts.end()) counts.emplace_back(pattern, 1);
        else ++at->second;
        if (shown.size() < n && shown.insert(layout).second) lines += f + "\n";
    }
    std::string text;
    for (const auto& [pattern, count] : counts)
        text += pattern + ": " + std::to_string(count) + "\n";
    return text + lines;
}

// The classes of the shard on its layouts: the sample models as they
// stand, or each class's walk.
TEST_P(PatternSweepTest, EveryPatternPrintsInsideItsJobOrIsRefused) {
    const Shard shard = GetParam();
    const FamilyRow& family = kFamilies[shard.family];
    Faults faults;
    int classes = 0;
    int served = 0;  // the family's classes met so far
    for (std::size_t t = 0; t < std::size(kTypes); ++t) {
        Apply({layout_walk::kModels[0]});
        if (!family.make(nullptr)->Serves(kTypes[t])) continue;
        if (served++ % shard.Parts() != shard.part) continue;
        ++classes;
        if (!shard.layouts) {
            for (const char* model : layout_walk::kModels)
                Sweep(family, kTypes[t], {model}, &faults);
            continue;
        }
        const auto& printable = layout_walk::Printable(
            [this](const std::string& m) -> CGlobalParam& { return Load(m); });
        // Every arrangement of head levels x groups x whites x nozzles as
        // well: a pattern lays its passes by the groups taking turns on the
        // rows, the white channels' roles and the head's size, so that a
        // label can meet other ink on one arrangement alone.
        layout_walk::ClassWalk walk(printable, layout_walk::ClassIndex(shard.family, t), true);
        layout_walk::Coverage met(printable, true);
        while (const ModelLayout* l = walk.Next()) {
            const bool printedIt = Sweep(family, kTypes[t], *l, &faults);
            walk.Printed(printedIt);
            met.Note(*l, printedIt);
        }
        const std::string unmet = met.Unmet();
        EXPECT_TRUE(unmet.empty()) << family.name << " type " << kTypes[t]
                                   << " met no layout of these values:\n"
                                   << unmet;
    }
    // On the layouts a family of fewer classes than parts leaves the last
    // parts without one.
    EXPECT_TRUE(classes > 0 || shard.part >= served) << "no class in the shard";
    // Where the white heads' lead puts one head's marks on another's, the
    // print refuses: never on a sample model as it stands, and on the
    // layouts only where the white heads stand a whole head off, each
    // refusal naming the lead.
    EXPECT_TRUE(unnamed.empty()) << "refused by the lead without naming it:\n" << unnamed;
    if (!shard.layouts) {
        EXPECT_EQ(leadRefusals, 0) << "sample models refused by the lead:\n" << leadRefused;
    }
    EXPECT_TRUE(shortLead.empty()) << "refused by a lead shorter than a head:\n" << shortLead;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults (" << printed << " patterns printed, "
                                << refused << " refused by their class, " << engineRefused
                                << " by the print):\n"
                                << FirstOf(faults, 60);
}

// The sample-model shards of every family, then the layouts' ones: the
// test processes the shards are dealt to in turn each take a share of both.
std::vector<Shard> Shards() {
    std::vector<Shard> shards;
    for (bool layouts : {false, true})
        for (std::size_t f = 0; f < std::size(kFamilies); ++f)
            for (int part = 0; part < (layouts ? 2 : 1) * kParts[f]; ++part)
                shards.push_back({f, part, layouts});
    return shards;
}

INSTANTIATE_TEST_SUITE_P(Families, PatternSweepTest, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                             return ShardName(info.param);
                         });

}  // namespace
}  // namespace pattern_sweep
