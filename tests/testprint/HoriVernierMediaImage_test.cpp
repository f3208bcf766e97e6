// The horizontal alignment verniers of the newer families on the media the
// stand-in rebuilds from what it received: every tested scale meets its
// reference scale at the middle tick when no head has a horizontal error, and
// the scale of one head moves by the error put into that head (the program
// corrects its data for it; the stand-in's heads have none).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "MediaImageFixture.h"
#include "testprint/BracketVernierTest.h"
#include "testprint/CEightColorTestHori.h"
#include "testprint/CKM1024TestHori.h"
#include "testprint/CPolarisTestHoriNew.h"
#include "testprint/CRowCrossTestHori.h"
#include "testprint/CTwoBitTestHori.h"
#include "testprint/CWCVTestHori.h"
#include "testprint/CxWhiteTestHori.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;

// Where the scales of a vernier stand, read from its test object.
struct ScaleGeometry {
    int positions = 0;  // scales side by side
    int margin = 0, spacing = 0, pitch = 0, box = 0, halfTicks = 0, shift = 0;
    // Columns the job moved the pattern right by to hold marks left of it.
    int moved = 0;
    int X0(int k) const { return moved + margin + k * spacing; }
};

// A row of a tested scale: its channel, position and the tick that meets a
// reference tick.
struct TestedRow {
    int channel, position, row, tick;
    bool whole;  // every tick one shift nearer its reference than the tick before
};

struct HoriVernierCase;
void PrintTo(const HoriVernierCase& c, std::ostream* os);

struct HoriVernierCase {
    const char* family;
    const char* model;
    int bits;
    int rows;      // media rows to rebuild
    int channels;  // channels whose scales are tested
    int wcvMode = 0;  // PrintHeadRowWCVMode of the layout
    // A grid layout of the model's heads renamed (0: the model's own): colour
    // channels and head groups, no white, every head at level 0. The two-row
    // verniers stand their second row 213 nozzles up, so the program sends
    // them to heads of 512 nozzles or more; the four-group one to four
    // groups at one level.
    int colorNo = 0, groupNo = 0;
};

void PrintTo(const HoriVernierCase& c, std::ostream* os) {
    *os << c.family << " " << c.bits << " bit on " << c.model;
}

class HoriVernierMediaImageTest : public MediaImageTest,
                                  public ::testing::WithParamInterface<HoriVernierCase> {
protected:
    // The model with bare ticks (no bars) and a vernier unit of 10 dots.
    CGlobalParam& Load(const HoriVernierCase& c) {
        CGlobalParam& p = StandInModel(c.model);
        p.OutputInterface = "UV_PCIE_V3";
        p.IfPrintWhite = 1;
        p.NewTestPicNotUse = 1;
        p.HoriTestType = 0;
        p.BitsPerPixel = c.bits;
        p.HoriTestHeightIndex = -1;
        p.PrintHeadRowWCVMode = c.wcvMode;
        if (c.colorNo > 0) {
            RenameHeads(p, c.colorNo, c.groupNo);
            p.WhiteColorNo = 0;
            p.InvalidateLookupCaches();
        }
        for (auto& table : p.HoriPositiveErr) std::fill(table.begin(), table.end(), 0);
        for (auto& table : p.HoriNagetiveErr) std::fill(table.begin(), table.end(), 0);
        model->SetKeptDataBudget(1ull << 30);
        // Two bits a dot: a column carries two words a nozzle slot.
        model->SetColumnBytes(static_cast<uint32_t>(
            c.bits * (p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) * (p.OutputBitWidth / 8)));
        return p;
    }

    // One head prints e dots off (both directions, every table).
    static void InjectError(CGlobalParam& p, int channel, int group, int e) {
        const auto h = static_cast<std::size_t>(p.FindHeadIndex(channel, group));
        for (auto* tables : {&p.HoriPositiveErr, &p.HoriNagetiveErr})
            for (auto& table : *tables)
                if (h < table.size()) table[h] = e;
    }

    ScaleGeometry GeometryOf(const char* family, int bits) {
        task.m_nBitsPerDot = bits;
        task.m_nPlanes = CGlobalParam::GetInstance()->ColorNo;
        const std::string f = family;
        BracketVernierTest* t = nullptr;
        if (f == "CTwoBitTestFactroty") t = &Build<CTwoBitTestHori>();
        if (f == "CRowCrossTestFactrory") t = &Build<CRowCrossTestHori>();
        if (f == "CKM1024TestFactroty") t = &Build<CKM1024TestHori>();
        if (f == "CEightColorTestFactrory") t = &Build<CEightColorTestHori>();
        if (f == "CWCVTestFactroty") t = &Build<CWCVTestHori>();
        if (f == "CxWhiteHeadHoriArray") t = &Build<CxWhiteTestHori>();
        if (f == "CPolarisTestFactory") t = &Build<CPolarisTestHoriNew>();
        EXPECT_NE(t, nullptr) << family;
        if (t == nullptr) return {};
        // The job's own sizing, as the print will do it.
        const std::string refused = t->FitJobToPattern();
        EXPECT_TRUE(refused.empty()) << refused;
        // The white-row vernier places its scales by colour role, four
        // positions a row, whatever its entry count.
        const int positions = f == "CxWhiteHeadHoriArray" ? 4 : std::max(t->m_nEntries, 1);
        return {positions,     t->m_nMargin,    t->m_nSpacing, t->m_nTickPitch, t->m_nBoxW,
                t->m_nHalfTicks, t->m_nShift, t->DrawShiftBits() / bits};
    }

    // Prints the family's horizontal alignment at the calibration resolution
    // and rebuilds the media with the dot bits of the print.
    SimMediaImage PrintVernier(const HoriVernierCase& c) {
        std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(c.family);
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        CGlobalParam& p = *CGlobalParam::GetInstance();
        p.WhiteHeadPrintStyle = 0;
        AskTravel();
        EXPECT_TRUE(factory->PrintTest(&host, kTestHorizontal, -1, -1, -1, c.bits));
        // A print cut short still returns true: the scales it left out would
        // read as a missing channel below.
        EXPECT_EQ(g_bPrintAborted, 0) << "the print was cut short";
        const TaskItem& t = factory->m_Task;
        boardsim::SimMediaJob media(p, {t.m_nPrintXDpi, t.m_nPrintYDpi, c.bits, p.ColorNo,
                                        t.m_nBytesPerRow, c.rows});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        EXPECT_TRUE(ComposeKept(media, media.BandRows(), &image, &error))
            << error;
        return image;
    }

    // How far tick i of a row stands right of reference tick i.
    static int Offset(const std::vector<std::pair<int, int>>& runs, int lines, int x0,
                      const ScaleGeometry& g, int i) {
        return runs[static_cast<std::size_t>(lines * i)].first - (x0 + i * g.pitch);
    }

    // Every media row that holds a whole scale of ticks (two lines a tick,
    // or one without a box) at one of the positions: a reference row meets
    // the reference ticks everywhere, a tested row at one tick. Tick i is read
    // against reference tick i only: where the pitch is small beside the
    // shifts (the eight-colour scale: 90 dots against 8 ticks of 10), a
    // moved scale's end tick can stand on the neighbouring reference tick,
    // which is no reading.
    static std::vector<TestedRow> TestedRows(const SimMediaImage& image, const ScaleGeometry& g,
                                             int* referenceRows) {
        std::vector<TestedRow> tested;
        const int H = g.halfTicks, lines = g.box > 0 ? 2 : 1;
        for (int k = 0; k < g.positions; ++k) {
            const int x0 = g.X0(k);
            const int from = std::max(x0 - g.pitch / 2, 0);
            const int to = x0 + 2 * H * g.pitch + g.box + g.pitch / 2;
            for (int c = 0; c < image.Channels(); ++c) {
                for (int r = 0; r < image.Shape().rows; ++r) {
                    const auto runs = Runs(image, c, r, from, to);
                    if (static_cast<int>(runs.size()) != lines * (2 * H + 1)) continue;
                    bool ticks = true;
                    for (std::size_t i = 0; i < runs.size(); ++i)
                        ticks = ticks && runs[i].second == runs[0].second &&
                                (lines == 1 || i % 2 == 0 ||
                                 runs[i].first - runs[i - 1].first == g.box);
                    if (!ticks) continue;
                    std::vector<int> meets;
                    for (int i = 0; i <= 2 * H; ++i)
                        if (Offset(runs, lines, x0, g, i) == 0) meets.push_back(i);
                    if (static_cast<int>(meets.size()) == 2 * H + 1) {
                        ++*referenceRows;
                        continue;
                    }
                    bool whole = true;
                    for (int i = 1; i <= 2 * H; ++i)
                        whole = whole &&
                                Offset(runs, lines, x0, g, i - 1) - Offset(runs, lines, x0, g, i) ==
                                    g.shift;
                    tested.push_back({c, k, r, meets.size() == 1 ? meets[0] : -1, whole});
                }
            }
        }
        return tested;
    }
};

const HoriVernierCase kHoriVernierCases[] = {
    {"CTwoBitTestFactroty", "Polaris512_4G_CMYK.ini", 1, 6000, 4},
    {"CTwoBitTestFactroty", "Polaris512_4G_CMYK.ini", 2, 6000, 4},
    {"CRowCrossTestFactrory", "KM1024i_8C.ini", 1, 6000, 4, 0, 4, 4},
    // The white heads beside the colours: the layout the program sends it.
    {"CKM1024TestFactroty", "KM1024i_6C2W_WhiteBehind.ini", 1, 14000, 6},
    // K, C and the white beside them.
    {"CPolarisTestFactory", "Polaris512_V4_CMYKW.ini", 1, 3000, 3},
    {"CxWhiteHeadHoriArray", "Polaris512_CMYKW.ini", 1, 6000, 5},
    // Its two-tick move puts tick 1 of the moved scale on reference tick 2.
    {"CEightColorTestFactrory", "KM1024i_8C.ini", 1, 4000, 8},
    // K, C, M, Y and the two whites: the WCV blocks list no light colours.
    {"CWCVTestFactroty", "KM1024i_6C2W_VerOffset.ini", 1, 9000, 6, 1},
};

TEST_P(HoriVernierMediaImageTest, ScalesMeetAtTheMiddleWithoutErrorsAndMoveByAHeadsError) {
    const HoriVernierCase& c = GetParam();
    for (bool withError : {false, true}) {
        {
            CGlobalParam& p = Load(c);
            const ScaleGeometry g = GeometryOf(c.family, c.bits);
            // An error that moves the tested scale by two ticks.
            const int e = withError ? 2 * g.shift / c.bits : 0;
            SCOPED_TRACE("error " + std::to_string(e));
            // Channel 1 of head group 0 has an error of e dots: the program
            // moves its data e dots on, which the stand-in's true head puts
            // e dots to the right, where the scale (a shift closer to the
            // reference per tick to the right of the middle) meets the
            // reference two ticks to the right.
            if (e != 0) InjectError(p, 1, 0, e);
            const SimMediaImage image = PrintVernier(c);
            EXPECT_TRUE(host.messages.empty()) << host.messages.front();
            // The white-row vernier's first digit, centred on a tick 20 dots
            // in, starts left of the pattern: the job holds it too.
            EXPECT_EQ(image.Outside(), 0);
            int referenceRows = 0;
            const std::vector<TestedRow> rows = TestedRows(image, g, &referenceRows);
            EXPECT_GT(referenceRows, 0);
            ASSERT_FALSE(rows.empty());
            std::map<int, int> ticks;      // meeting tick -> rows
            std::set<int> movedChannels;
            std::set<int> channels;
            for (const TestedRow& t : rows) {
                EXPECT_TRUE(t.whole)
                    << "channel " << t.channel << " row " << t.row << ": a scale in pieces";
                ++ticks[t.tick];
                channels.insert(t.channel);
                if (t.tick != g.halfTicks) movedChannels.insert(t.channel);
            }
            std::string seen;
            for (const auto& [tick, n] : ticks)
                seen += " tick " + std::to_string(tick) + ": " + std::to_string(n) + " rows";
            SCOPED_TRACE("meeting ticks" + seen);
            EXPECT_EQ(static_cast<int>(channels.size()), c.channels);
            if (e == 0) {
                EXPECT_EQ(ticks.size(), 1u) << "first meeting tick " << ticks.begin()->first;
                EXPECT_EQ(ticks.begin()->first, g.halfTicks);
            } else {
                const int moved = g.halfTicks + 2;
                EXPECT_EQ(ticks.size(), 2u);
                EXPECT_GT(ticks[moved], 0) << "no scale meets at " << moved;
                EXPECT_GT(ticks[g.halfTicks], 0);
                EXPECT_EQ(movedChannels, (std::set<int>{1}));
            }
            sim.reset();
            model.reset();
            reader.reset();
            pcie.reset();
            host.messages.clear();
            objects.clear();
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<HoriVernierCase>& info) {
    return std::string(info.param.family) + "_" + std::to_string(info.param.bits) + "bit";
}

INSTANTIATE_TEST_SUITE_P(NewerFamilies, HoriVernierMediaImageTest, ::testing::ValuesIn(kHoriVernierCases),
                         CaseName);

}  // namespace
