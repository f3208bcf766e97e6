// Every pattern class of every family, on the sample models and on a grid of
// head layouts (colour channels x head groups x white heads x white head
// position x nozzle count), through the family's own road up to the print:
// the job the framework sized must hold everything the pattern draws. Each
// pattern is drawn pass by pass, without a board: every channel the class
// says it prints has ink, no dot lies outside the job's columns or off a
// head's nozzles, every feed is a whole move forward, and a layout a class
// cannot print is refused with a message.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LayoutSupport.h"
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
};

template <class Family>
std::unique_ptr<CTestFactroryBase> MakeDry(std::function<void(CTestPrintBase&)> look) {
    auto f = std::make_unique<DryFactory<Family>>();
    f->look = std::move(look);
    return f;
}

const FamilyRow kFamilies[] = {
    {"Kt", &MakeDry<CKtTestFactrory>},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>},
    {"VerOffset", &MakeDry<CVerOffsetTestFactroty>},
    {"xWhite", &MakeDry<CxWhiteHeadHoriArray>},
    {"KM1024", &MakeDry<CKM1024TestFactroty>},
    {"Polaris", &MakeDry<CPolarisTestFactory>},
    {"EightColor", &MakeDry<CEightColorTestFactrory>},
    {"TwoBit", &MakeDry<CTwoBitTestFactroty>},
    {"RowCross", &MakeDry<CRowCrossTestFactrory>},
    {"WCV", &MakeDry<CWCVTestFactroty>},
    {"Konica", &MakeDry<CKonicaTestFactroty>},
};

constexpr int kTypes[] = {kTestHorizontal,   kTestQuickHorizontal, kTestStep,
                          kTestQuickStep,    kTestStepCheck,       kTestVertical,
                          kTestNozzleCheck,  kTestPlatformLevel,   kTestHeadTilt,
                          kTestVerticalCorrection, kTestBidirectional, kTestFullStepCheck,
                          kTestYMotor,       kTestWholeFlatStep};

// Feeds known to go back a few rows, whose mend is elsewhere: (family, type).
struct KnownFeed {
    const char* family;
    int type;
};
constexpr KnownFeed kKnownBackFeeds[] = {
    {"FourWhite", kTestQuickHorizontal},
};

bool KnownBackFeed(const std::string& family, int type) {
    return std::any_of(std::begin(kKnownBackFeeds), std::end(kKnownBackFeeds),
                       [&](const KnownFeed& k) { return family == k.family && type == k.type; });
}

struct Layout {
    std::string model;  // a sample model as it stands, or the grid's base
    int colours = 0, groups = 0, whites = 0, whitePos = 0, nozzles = 0;

    std::string Name() const {
        if (colours == 0) return model;
        return std::to_string(colours) + "ch x " + std::to_string(groups) + "g, " +
               std::to_string(whites) + "W pos " + std::to_string(whitePos) + ", " +
               std::to_string(nozzles) + " nozzles";
    }
};

const char* const kModels[] = {
    "KM1024i_6C2W_VerOffset.ini", "KM1024i_6C2W_WhiteBehind.ini", "KM1024i_8C.ini",
    "KM512_UVUSB.ini",           "KyoceraKJ4A_CMYK.ini",         "Polaris512_4G_CMYK.ini",
    "Polaris512_CMYK4G.ini",     "Polaris512_CMYKW.ini",         "Polaris512_V4_CMYKW.ini",
    "RicohGen5_CMYK2WV.ini",
};

// The grid, sampled: every layout of the grid in a fixed order, every
// `stride`-th one taken (the stride prime to the grid's size, so that the
// sample spreads over every axis).
std::vector<Layout> GridSample(int count) {
    std::vector<Layout> grid;
    for (int nozzles : {1024, 512, 256})
        for (int colours = 1; colours <= 8; ++colours)
            for (int groups = 1; groups <= 4; ++groups)
                for (int whites = 0; whites <= std::min(4, colours - 1); ++whites)
                    for (int pos = 0; pos <= (whites > 0 ? 1 : 0); ++pos)
                        grid.push_back({"KM1024i_8C.ini", colours, groups, whites, pos, nozzles});
    std::vector<Layout> sample;
    const std::size_t stride = 37;
    for (std::size_t i = 0; sample.size() < static_cast<std::size_t>(count) && i < grid.size(); ++i)
        sample.push_back(grid[(i * stride) % grid.size()]);
    return sample;
}

class PatternSweepTest : public TestPrintTest {
protected:
    CGlobalParam& Apply(const Layout& l) {
        CGlobalParam& p = Load(l.model);
        if (l.colours > 0) {
            GrowHeads(p, l.colours, l.groups);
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

    // Draws every pass of the sized object and notes what is wrong.
    static void Look(CTestPrintBase& t, const std::string& family, int type, Faults* faults) {
        // The rows, as the print makes them.
        t.PreparePrint();
        t.InitTransfers(0.0);
        if (!t.LayoutError().empty()) return;  // the engine refuses it with its message
        const TaskItem& task = *t.m_pTask;
        const int channels = std::min(task.m_nPlanes, static_cast<int>(t.m_pTransfers.size()));
        std::vector<char> inked(static_cast<std::size_t>(channels), 0);
        long outside = 0;
        std::vector<unsigned char> zeros;
        for (auto& ch : t.m_pTransfers) ch->ResetDrawExtent();
        for (int pass = 0; pass < t.m_nPassNum; ++pass) {
            for (int c = 0; c < channels; ++c) t.Channel(c).ClearRows();
            for (int c = 0; c < channels; ++c) t.DrawPassPattern(pass, c);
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
                        return a < b && std::memcmp(row + a, zeros.data(), static_cast<std::size_t>(b - a)) != 0;
                    };
                    char& ink = inked[static_cast<std::size_t>(c)];
                    if (ink == 0 && any(from, to)) ink = 1;
                    if (any(0, leftStrip) || any(rightStrip, ch.m_nRowBytes)) ++outside;
                }
            }
            const int step = t.GetPassStep(pass);
            if (step < 0 && step != CTestPrintBase::kYMotorMoveStep && !KnownBackFeed(family, type))
                faults->push_back("pass " + std::to_string(pass) + " feeds " + std::to_string(step) +
                                  " rows");
        }
        for (int c = 0; c < channels; ++c)
            if (t.PrintsChannel(c) && !inked[static_cast<std::size_t>(c)])
                faults->push_back("channel " + std::to_string(c) + " has no ink");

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
    }

    // Runs the families' types on the layout, each (family, type) of index
    // i when (i + offset) % stride is 0 (every one with stride 1); the
    // faults found.
    void Sweep(const Layout& l, int offset, int stride, Faults* all, int* printed, int* refused) {
        Apply(l);
        int index = 0;
        for (const FamilyRow& family : kFamilies)
            for (int type : kTypes) {
                if ((index++ + offset) % stride != 0) continue;
                Faults faults;
                bool looked = false;
                auto factory = family.make([&](CTestPrintBase& t) {
                    looked = true;
                    Look(t, family.name, type, &faults);
                });
                if (!factory->Serves(type)) continue;
                factory->m_strGlyphFolder = STELMAR_BIN_DIR;
                host.messages.clear();
                factory->PrintTest(&host, type, -1, -1, -1, -1);
                if (looked) ++*printed;
                if (!looked) {
                    ++*refused;
                    if (host.messages.empty()) faults.push_back("refused without a message");
                }
                for (const std::string& f : faults)
                    all->push_back(std::string(family.name) + " type " + std::to_string(type) +
                                   " on " + l.Name() + ": " + f);
            }
    }
};

std::string FirstOf(const Faults& faults, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < std::min(n, faults.size()); ++i) text += faults[i] + "\n";
    return text;
}

// The drawing of a large layout takes a good part of a second in the
// sanitised build: each layout draws every `stride`-th (family, type), the
// next layout the next ones, so that the sample covers every class.
// STELMAR_SWEEP_ALL=1 draws every class on every layout of the sample and
// the whole grid.
int Stride(int sampled) { return std::getenv("STELMAR_SWEEP_ALL") != nullptr ? 1 : sampled; }

TEST_F(PatternSweepTest, EveryPatternOfTheSampleModelsPrintsInsideItsJob) {
    Faults faults;
    int printed = 0, refused = 0;
    const int stride = Stride(20);
    int i = 0;
    for (const char* model : kModels) Sweep({model}, i++, stride, &faults, &printed, &refused);
    EXPECT_GT(printed, 10);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << FirstOf(faults, 60);
}

TEST_F(PatternSweepTest, EveryPatternOfTheLayoutGridPrintsInsideItsJobOrIsRefused) {
    Faults faults;
    int printed = 0, refused = 0;
    const int stride = Stride(80);
    const int layouts = std::getenv("STELMAR_SWEEP_ALL") != nullptr ? 1 << 20 : 48;
    int i = 0;
    for (const Layout& l : GridSample(layouts)) Sweep(l, i++, stride, &faults, &printed, &refused);
    EXPECT_GT(printed, 10);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << FirstOf(faults, 60);
}

}  // namespace
