// Every pattern class of every family, on the sample models and on the head
// layouts a model file can hold (every sample model as a base, grown to
// colour channels x head groups on their head levels x white heads x white
// head position x nozzle count: LayoutWalk.h), through the family's own road
// up to the print:
// the job the framework sized must hold everything the pattern draws. Each
// pattern is drawn pass by pass, without a board: every channel the class
// says it prints has ink and no other has any, no dot lies outside the job's
// columns or off a head's nozzles, every feed is a whole move forward, every
// label and number reads on its own on the media with every channel as it
// lands together (its dots all there, no other ink in its box, no other
// glyph's box met), and a layout a class cannot print is refused with a
// message. On the layouts every class meets every value of every axis.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GlyphMedia.h"
#include "LayoutSupport.h"
#include "LayoutWalk.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CEightColorTestFactrory.h"
#include "testprint/CFourWhiteTestFactroty.h"
#include "testprint/CKM1024TestFactroty.h"
#include "testprint/CKonicaTestFactroty.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/CPolarisTestFactory.h"
#include "testprint/CRowCrossTestFactrory.h"
#include "testprint/CTwoBitTestFactroty.h"
#include "testprint/CVerOffsetTestFactroty.h"
#include "testprint/CWCVTestFactroty.h"
#include "testprint/CxWhiteHeadHoriArray.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

// What the sweep found wrong with one pattern on one layout.
using Faults = std::vector<std::string>;

// A family whose printing is replaced by a look at the sized test object.
template <class Family>
class DryFactory : public Family {
public:
    std::function<void(CTestPrintBase&)> look;

protected:
    void PrintSized(CTestPrintBase& test) override { look(test); }
};

struct FamilyRow {
    const char* name;
    std::unique_ptr<CTestFactroryBase> (*make)(std::function<void(CTestPrintBase&)>);
    // Shards the family's classes are dealt to on the sample models (by the
    // work they take); on the layouts, twice as many.
    int parts;
};

template <class Family>
std::unique_ptr<CTestFactroryBase> MakeDry(std::function<void(CTestPrintBase&)> look) {
    auto f = std::make_unique<DryFactory<Family>>();
    f->look = std::move(look);
    return f;
}

// In the order of layout_walk::kFactories.
const FamilyRow kFamilies[] = {
    {"Kt", &MakeDry<CKtTestFactrory>, 6},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, 3},
    {"VerOffset", &MakeDry<CVerOffsetTestFactroty>, 3},
    {"xWhite", &MakeDry<CxWhiteHeadHoriArray>, 3},
    {"KM1024", &MakeDry<CKM1024TestFactroty>, 1},
    {"Polaris", &MakeDry<CPolarisTestFactory>, 3},
    {"EightColor", &MakeDry<CEightColorTestFactrory>, 4},
    {"TwoBit", &MakeDry<CTwoBitTestFactroty>, 3},
    {"RowCross", &MakeDry<CRowCrossTestFactrory>, 3},
    {"WCV", &MakeDry<CWCVTestFactroty>, 3},
    {"Konica", &MakeDry<CKonicaTestFactroty>, 3},
};
static_assert(std::size(kFamilies) == std::size(layout_walk::kFactories));

using layout_walk::kTypes;

// One shard of the sweep, one gtest case (ctest runs them side by side):
// every `parts`-th class the family serves, from the part's own, on the
// sample models as they stand or on each class's walk of layouts.
struct Shard {
    std::size_t family;
    int part;
    bool layouts;
    int Parts() const { return (layouts ? 2 : 1) * kFamilies[family].parts; }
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
        // As the test-print thread leaves the store, without a board.
        p.WhiteHeadPrintStyle = 0;
        p.WhiteRowMode = 0;
        p.OfflineDebugMode = 1;
        p.IsMakeLog = 0;
        return p;
    }

    // Notes which channels are inked inside the image; the rows inked
    // outside the job (left of its left strip or right of its right one).
    // Every dot is drawn in the columns the channel's draw extent notes, and
    // every column asked is drawn unless it lies off the heads' nozzles or
    // off the row (both faults of their own; the sweep prints without
    // strips): a channel with no columns has no ink, one with columns
    // inside the job has ink there and none outside it. Only the others'
    // rows are read.
    static long InkOf(CTestPrintBase& t, int channels, std::vector<char>* inked) {
        long outside = 0;
        std::vector<unsigned char> zeros;
        for (int c = 0; c < channels; ++c) {
            CDataTransfer& ch = t.Channel(c);
            const DrawExtent& e = ch.GetDrawExtent();
            if (!e.Inked() || ch.m_ppRows == nullptr) continue;
            const int from = ch.m_nImageStart, to = ch.m_nImageStart + ch.m_nLineBytes;
            const int leftStrip = from - ch.m_nLeftStripBytes;
            const int rightStrip = to + ch.m_nRightStripBytes;
            const long base = 8L * ch.m_nImageStart + ch.DrawShift();
            const bool inside = e.firstBit + base >= 8L * from && e.lastBit + base < 8L * to;
            char& ink = (*inked)[static_cast<std::size_t>(c)];
            if (inside && e.offNozzleDots == 0 && ch.m_nLeftStripBytes == 0 &&
                ch.m_nRightStripBytes == 0) {
                ink = 1;
                continue;
            }
            if (zeros.size() < static_cast<std::size_t>(ch.m_nRowBytes))
                zeros.assign(static_cast<std::size_t>(ch.m_nRowBytes), 0);
            for (int r = 0; r < ch.m_nBandRows; ++r) {
                const unsigned char* row = ch.m_ppRows[r];
                const auto any = [&](int a, int b) {
                    return a < b &&
                           std::memcmp(row + a, zeros.data(), static_cast<std::size_t>(b - a)) != 0;
                };
                if (ink == 0 && any(from, to)) ink = 1;
                if (!inside && (any(0, leftStrip) || any(rightStrip, ch.m_nRowBytes))) ++outside;
            }
        }
        return outside;
    }

    // Draws every pass of the sized object and notes what is wrong; false
    // when the print refuses the layout (with its message) before it builds
    // anything. The pattern is drawn twice: the first time its passes over
    // one another into the same rows, which are then read once, and the
    // glyphs of every pass noted; the second time as the pass loop draws it
    // (each channel's rows cleared before its own call, of them the rows
    // under a glyph's box), every pass's rows laid on the media under the
    // glyphs (GlyphMedia).
    static bool Look(CTestPrintBase& t, Faults* faults) {
        // The rows, as the print makes them.
        t.PreparePrint();
        t.InitTransfers(0.0);
        if (!t.LayoutError().empty()) return false;
        const TaskItem& task = *t.m_pTask;
        const int channels = std::min(task.m_nPlanes, static_cast<int>(t.m_pTransfers.size()));
        GlyphMedia media(t);
        std::vector<PlacedGlyph> placed;
        std::vector<char> inked(static_cast<std::size_t>(channels), 0);
        long outside = 0;
        for (int round = 0; round < 2; ++round) {
            long pulses = 0;
            for (auto& ch : t.m_pTransfers) ch->ResetDrawExtent();
            for (int pass = 0; pass < t.m_nPassNum; ++pass) {
                placed.clear();
                const long fed = media.RowsOfPulses(pulses);
                const bool draw = round == 0 || media.Meets(fed);
                for (int c = 0; c < channels && draw; ++c) {
                    t.Channel(c).SetGlyphLog(round == 0 ? &placed : nullptr);
                    // Of the rows the pass loop clears, those read.
                    if (round == 1) media.ClearRowsRead(c, fed);
                    t.DrawPassPattern(pass, c);
                }
                if (round == 0) {
                    media.NoteGlyphs(placed, pass, fed);
                } else {
                    media.LayPass(fed);
                }
                const int step = t.GetPassStep(pass);
                // Every feed is a whole move forward (or the Y motor's move).
                if (round == 0 && step < 0 && step != CTestPrintBase::kYMotorMoveStep)
                    faults->push_back("pass " + std::to_string(pass) + " feeds " +
                                      std::to_string(step) + " rows");
                pulses += t.PassStepToDevice(step);
            }
            // The passes drawn over one another (drawing only adds dots), so
            // that the rows are read once whatever the pass count.
            if (round == 0) {
                outside = InkOf(t, channels, &inked);
                media.Seal();
            }
        }
        for (int c = 0; c < channels; ++c) t.Channel(c).SetGlyphLog(nullptr);
        for (const std::string& f : media.Faults()) faults->push_back(f);

        // The channels the class's table says it prints have ink, the others
        // none.
        for (int c = 0; c < channels; ++c) {
            const bool prints = t.PrintsChannel(c);
            if (prints && !inked[static_cast<std::size_t>(c)])
                faults->push_back("channel " + std::to_string(c) + " has no ink");
            if (!prints && inked[static_cast<std::size_t>(c)])
                faults->push_back("channel " + std::to_string(c) + " inked, though said blank");
        }

        if (outside > 0) faults->push_back(std::to_string(outside) + " rows inked outside the job");
        DrawExtent e;
        for (auto& ch : t.m_pTransfers) e.Merge(ch->GetDrawExtent());
        const long columns = 8L * task.m_nBytesPerRow;
        if (e.offNozzleDots > 0)
            faults->push_back(std::to_string(e.offNozzleDots) + " dots off the heads' nozzles");
        if (e.Inked() && (e.firstBit + t.DrawShiftBits() < 0 || e.lastBit + t.DrawShiftBits() >= columns))
            faults->push_back("columns " + std::to_string(e.firstBit + t.DrawShiftBits()) + " to " +
                              std::to_string(e.lastBit + t.DrawShiftBits()) + " of a job of " +
                              std::to_string(columns));
        return true;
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
            if (!Look(t, &faults)) ++engineRefused;
        });
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        host.messages.clear();
        factory->PrintTest(&host, type, -1, -1, -1, -1);
        if (looked) ++printed;
        if (!looked) {
            ++refused;
            if (host.messages.empty()) faults.push_back("refused without a message");
        }
        const std::string where =
            std::string(family.name) + " type " + std::to_string(type) + " on " + l.Name() + ": ";
        for (const std::string& f : faults) all->push_back(where + f);
        return looked;
    }

    int printed = 0, refused = 0, engineRefused = 0;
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
        layout_walk::ClassWalk walk(printable, layout_walk::ClassIndex(shard.family, t));
        layout_walk::Coverage met(printable);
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
    EXPECT_GT(classes, 0);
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
            for (int part = 0; part < (layouts ? 2 : 1) * kFamilies[f].parts; ++part)
                shards.push_back({f, part, layouts});
    return shards;
}

INSTANTIATE_TEST_SUITE_P(Families, PatternSweepTest, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                             return ShardName(info.param);
                         });

}  // namespace
