// Every pattern class of every family, on the sample models and on a grid of
// head layouts (colour channels x head groups on their head levels x white
// heads x white head position x nozzle count), through the family's own road
// up to the print:
// the job the framework sized must hold everything the pattern draws. Each
// pattern is drawn pass by pass, without a board: every channel the class
// says it prints has ink and no other has any, no dot lies outside the job's
// columns or off a head's nozzles, every feed is a whole move forward, every
// label and number reads on its own on the media with every channel as it
// lands together (its dots all there, no other ink in its box, no other
// glyph's box met), every horizontal vernier's brackets stand over their
// references (VernierBrackets.h), and a layout a class cannot print is
// refused with a message.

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

#include "DryFactory.h"
#include "GlyphMedia.h"
#include "GridWalk.h"
#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "VernierBrackets.h"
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

struct FamilyRow {
    const char* name;
    std::unique_ptr<CTestFactroryBase> (*make)(DryLook);
    // Shards the family's classes are dealt to (by the work they take).
    int parts;
};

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

constexpr int kTypes[] = {kTestHorizontal,   kTestQuickHorizontal, kTestStep,
                          kTestQuickStep,    kTestStepCheck,       kTestVertical,
                          kTestNozzleCheck,  kTestPlatformLevel,   kTestHeadTilt,
                          kTestVerticalCorrection, kTestBidirectional, kTestFullStepCheck,
                          kTestYMotor,       kTestWholeFlatStep};

struct Layout {
    std::string model;  // a sample model as it stands, or the grid's base
    int colours = 0, groups = 0, whites = 0, whitePos = 0, nozzles = 0;
    int levels = 1;  // head levels the groups stand on

    std::string Name() const {
        if (colours == 0) return model;
        return std::to_string(colours) + "ch x " + std::to_string(groups) + "g on " +
               std::to_string(levels) + " level(s), " + std::to_string(whites) + "W pos " +
               std::to_string(whitePos) + ", " + std::to_string(nozzles) + " nozzles";
    }
};

const char* const kModels[] = {
    "KM1024i_6C2W_VerOffset.ini", "KM1024i_6C2W_WhiteBehind.ini", "KM1024i_8C.ini",
    "KM512_UVUSB.ini",           "KyoceraKJ4A_CMYK.ini",         "Polaris512_4G_CMYK.ini",
    "Polaris512_CMYK4G.ini",     "Polaris512_CMYKW.ini",         "Polaris512_V4_CMYKW.ini",
    "RicohGen5_CMYK2WV.ini",
};

// The grid of head layouts, in a fixed order: colour channels 1-8 x head
// groups 1-4, each on one head level or split evenly over more (the
// levelled layouts: 2 groups on 2 levels, 3 on 3, 4 on 2 or 4) x white
// heads 0-4 (fewer than the channels) x white head position 0/1 x 1024-,
// 512- and 256-nozzle heads.
const std::vector<Layout>& Grid() {
    static const std::vector<Layout> grid = [] {
        std::vector<Layout> g;
        for (int nozzles : {1024, 512, 256})
            for (int colours = 1; colours <= 8; ++colours)
                for (int groups = 1; groups <= 4; ++groups)
                    for (int levels = 1; levels <= groups; ++levels)
                        for (int whites = 0; whites <= std::min(4, colours - 1); ++whites)
                            for (int pos = 0; pos <= (whites > 0 ? 1 : 0); ++pos)
                                if (groups % levels == 0)
                                    g.push_back({"KM1024i_8C.ini", colours, groups, whites, pos,
                                                 nozzles, levels});
        return g;
    }();
    return grid;
}

// The grid layouts one pattern class is drawn on (GridWalk.h), from an
// offset of the class's own: every class meets every value of every axis
// (channels, groups, whites, white position, nozzles, head levels), and the
// classes between them a good part of the grid.
constexpr std::size_t kGridStride = 37;
constexpr std::size_t kGridPerClass = 16;

std::vector<Layout> GridSample(std::size_t classIndex) {
    return GridWalk(Grid(), classIndex * 7, kGridStride, kGridPerClass, [](const Layout& l) {
        return std::array<std::pair<int, int>, 6>{{{0, l.colours},
                                                   {1, l.groups},
                                                   {2, l.whites},
                                                   {3, l.whitePos},
                                                   {4, l.nozzles},
                                                   {5, l.levels}}};
    });
}

// One shard of the sweep, one gtest case (ctest runs them side by side):
// every `parts`-th class the family serves, from the part's own, on the
// sample models or on each class's grid sample.
struct Shard {
    std::size_t family;
    int part;
    bool grid;
};

std::string ShardName(const Shard& s) {
    return std::string(kFamilies[s.family].name) + "_" + std::to_string(s.part + 1) + "of" +
           std::to_string(kFamilies[s.family].parts) + (s.grid ? "_Grid" : "_SampleModels");
}

void PrintTo(const Shard& s, std::ostream* os) { *os << ShardName(s); }

class PatternSweepTest : public TestPrintTest, public ::testing::WithParamInterface<Shard> {
protected:
    CGlobalParam& Apply(const Layout& l) {
        CGlobalParam& p = Load(l.model);
        if (l.colours > 0) {
            GrowHeads(p, l.colours, l.groups);
            if (l.levels > 1) SetHeadLevels(p, l.levels);
            p.WhiteColorNo = l.whites;
            p.WhiteHeadVerPos = l.whitePos;
            p.HeadHoleNo = l.nozzles;
            p.InvalidateLookupCaches();
        }
        // As the test-print thread leaves the store, without a board.
        p.WhiteHeadPrintStyle = 0;
        p.WhiteRowMode = 0;
        p.OfflineDebugMode = 1;
        p.IsMakeLog = 0;
        return p;
    }

    // Notes which channels are inked inside the image; the rows inked
    // outside the job (left of its left strip or right of its right one).
    static long InkOf(CTestPrintBase& t, int channels, std::vector<char>* inked) {
        long outside = 0;
        std::vector<unsigned char> zeros;
        for (int c = 0; c < channels; ++c) {
            CDataTransfer& ch = t.Channel(c);
            const int from = ch.m_nImageStart, to = ch.m_nImageStart + ch.m_nLineBytes;
            const int leftStrip = from - ch.m_nLeftStripBytes;
            const int rightStrip = to + ch.m_nRightStripBytes;
            if (zeros.size() < static_cast<std::size_t>(ch.m_nRowBytes))
                zeros.assign(static_cast<std::size_t>(ch.m_nRowBytes), 0);
            for (int r = 0; r < ch.m_nBandRows; ++r) {
                const unsigned char* row = ch.m_ppRows[r];
                const auto any = [&](int a, int b) {
                    return a < b &&
                           std::memcmp(row + a, zeros.data(), static_cast<std::size_t>(b - a)) != 0;
                };
                char& ink = (*inked)[static_cast<std::size_t>(c)];
                if (ink == 0 && any(from, to)) ink = 1;
                if (any(0, leftStrip) || any(rightStrip, ch.m_nRowBytes)) ++outside;
            }
        }
        return outside;
    }

    // Draws every pass of the sized object and notes what is wrong. The
    // pattern is drawn twice: the first time its passes over one another
    // into the same rows, which are then read once, and the glyphs of every
    // pass noted; the second time as the pass loop draws it (each channel's
    // rows cleared before its own call, of them the rows under a glyph's
    // box), every pass's rows laid on the media under the glyphs
    // (GlyphMedia).
    static void Look(CTestPrintBase& t, int type, Faults* faults) {
        // The rows, as the print makes them.
        t.PreparePrint();
        t.InitTransfers(0.0);
        if (!t.LayoutError().empty()) return;  // the engine refuses it with its message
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
        // A vernier reads only where every tested head's brackets stand over
        // the reference ticks they are read against.
        if (type == kTestHorizontal)
            for (const std::string& f : VernierBracketFaults(t)) faults->push_back(f);
    }

    // Prints one class of the family on the layout through the family's own
    // road, drawn dry; false when the family does not serve the type.
    bool Sweep(const FamilyRow& family, int type, const Layout& l, Faults* all) {
        Apply(l);
        Faults faults;
        bool looked = false;
        auto factory = family.make([&](CTestPrintBase& t) {
            looked = true;
            Look(t, type, &faults);
        });
        if (!factory->Serves(type)) return false;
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
        return true;
    }

    int printed = 0, refused = 0;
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
// stand, or each class's grid sample.
TEST_P(PatternSweepTest, EveryPatternPrintsInsideItsJobOrIsRefused) {
    const Shard shard = GetParam();
    const FamilyRow& family = kFamilies[shard.family];
    Faults faults;
    int classes = 0;
    int served = 0;  // the family's classes met so far
    for (std::size_t t = 0; t < std::size(kTypes); ++t) {
        Apply({kModels[0]});
        if (!family.make(nullptr)->Serves(kTypes[t])) continue;
        if (served++ % family.parts != shard.part) continue;
        ++classes;
        std::vector<Layout> layouts;
        if (shard.grid) {
            layouts = GridSample(shard.family * std::size(kTypes) + t);
        } else {
            for (const char* model : kModels) layouts.push_back({model});
        }
        for (const Layout& l : layouts) Sweep(family, kTypes[t], l, &faults);
    }
    EXPECT_GT(classes, 0);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << FirstOf(faults, 60);
}

std::vector<Shard> Shards() {
    std::vector<Shard> shards;
    for (std::size_t f = 0; f < std::size(kFamilies); ++f)
        for (int part = 0; part < kFamilies[f].parts; ++part)
            for (bool grid : {false, true}) shards.push_back({f, part, grid});
    return shards;
}

INSTANTIATE_TEST_SUITE_P(Families, PatternSweepTest, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                             return ShardName(info.param);
                         });

}  // namespace
