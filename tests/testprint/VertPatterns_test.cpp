// The vertical alignment and vertical correction patterns of the newer
// families: passes, widths and feeds per layout, and drawn positions worked
// out by hand from the ladder sizes.

#include <gtest/gtest.h>

#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorVertCorrectTest.h"
#include "testprint/CEightColorVertTest.h"
#include "testprint/CPolarisVertTest.h"
#include "testprint/CRowCrossVertTest.h"
#include "testprint/CWCVVertTest.h"
#include "testprint/CxWhiteVertTest.h"

namespace {

using VertPatternsTest = TestPrintTest;

// Whether channel c's row r is inked at every column of [from, to] and at
// neither neighbour.
::testing::AssertionResult InkRun(CDataTransfer& t, int r, int from, int to) {
    for (int x = from; x <= to; ++x)
        if (!Inked(t, r, x)) return ::testing::AssertionFailure() << "row " << r << " gap at " << x;
    if (Inked(t, r, from - 1)) return ::testing::AssertionFailure() << "row " << r << " starts before " << from;
    if (Inked(t, r, to + 1)) return ::testing::AssertionFailure() << "row " << r << " runs past " << to;
    return ::testing::AssertionSuccess();
}

struct Layout {
    int colorNo, groups, white, whitePos;
};

void Apply(CGlobalParam& p, const Layout& l) {
    p.ColorNo = l.colorNo;
    p.GroupNo = l.groups;
    p.WhiteColorNo = l.white;
    p.WhiteHeadVerPos = l.whitePos;
}

TEST_F(VertPatternsTest, PassesWidthsAndFeedsPerLayout) {
    struct Case {
        const char* name;
        Layout layout;
        int passes, bytesPerRow;
        int feeds[3];
        bool verErr;
    };
    // KM512 at scale 1: H 512, factory width 650 bytes. H x G = 1024 for two groups.
    const Case cases[] = {
        {"CxWhiteVertTest", {6, 2, 0, 0}, 2, 1250, {1034, 1024, 0}, false},
        {"CxWhiteVertTest", {7, 1, 1, 1}, 1, 650, {522, 0, 0}, false},
        {"CxWhiteVertTest", {4, 2, 0, 0}, 2, 650, {1034, 1024, 0}, false},
        {"CPolarisVertTest", {4, 2, 0, 0}, 2, 900, {1034, 1024, 0}, false},
        {"CPolarisVertTest", {6, 1, 0, 0}, 1, 1250, {522, 0, 0}, false},
        {"CRowCrossVertTest", {7, 2, 1, 1}, 3, 1300, {1034, 1024, 1024}, false},
        {"CRowCrossVertTest", {5, 1, 1, 0}, 1, 600, {522, 0, 0}, false},
        {"CRowCrossVertTest", {6, 2, 0, 0}, 2, 1250, {1034, 1024, 0}, false},
        {"CEightColorVertTest", {8, 2, 0, 0}, 3, 1280, {0, 1034, 0}, false},
        {"CEightColorVertTest", {5, 2, 1, 0}, 3, 720, {0, 1034, 0}, false},
        {"CWCVVertTest", {6, 2, 2, 0}, 2, 900, {3082, 1024, 0}, false},
        {"CWCVVertTest", {7, 2, 3, 0}, 2, 980, {3082, 1024, 0}, false},
        // Vernier: F = G (5 x 10 + 40 + label height 32); one group: 2 (5 x 15 + 30 + 32).
        {"CEightColorVertCorrectTest", {8, 2, 0, 0}, 7, 650, {244, 244, 244}, true},
        {"CEightColorVertCorrectTest", {8, 2, 2, 1}, 3, 650, {244, 244, 244}, true},
        {"CEightColorVertCorrectTest", {5, 1, 1, 0}, 4, 650, {274, 274, 274}, true},
        {"CEightColorVertCorrectTest", {9, 2, 0, 0}, 0, 650, {244, 244, 244}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.layout.colorNo) + "x" +
                     std::to_string(c.layout.groups));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        Apply(p, c.layout);
        task.m_nBytesPerRow = 650;
        task.m_bBoardGen3 = c.verErr ? 0 : 1;
        std::unique_ptr<CTestPrintBase> t;
        const std::string name = c.name;
        if (name == "CxWhiteVertTest") t = std::make_unique<CxWhiteVertTest>(&host, &task, 1.0, 0, &glyphs);
        if (name == "CPolarisVertTest") t = std::make_unique<CPolarisVertTest>(&host, &task, 1.0, 0, &glyphs);
        if (name == "CRowCrossVertTest") t = std::make_unique<CRowCrossVertTest>(&host, &task, 1.0, 0, &glyphs);
        if (name == "CEightColorVertTest") t = std::make_unique<CEightColorVertTest>(&host, &task, 1.0, 0, &glyphs);
        if (name == "CWCVVertTest") t = std::make_unique<CWCVVertTest>(&host, &task, 1.0, 0, &glyphs);
        if (name == "CEightColorVertCorrectTest")
            t = std::make_unique<CEightColorVertCorrectTest>(&host, &task, 1.0, 0, &glyphs);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        EXPECT_EQ(task.m_bBoardGen3 != 0, c.verErr);
        for (int pass = 0; pass < std::min(c.passes, 3); ++pass) EXPECT_EQ(t->GetPassStep(pass), c.feeds[pass]) << pass;
    }
}

TEST_F(VertPatternsTest, StaircaseAndBlockOfAChannel) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    Apply(p, {7, 2, 1, 1});
    task.m_nBytesPerRow = 2000;
    CRowCrossVertTest& t = Build<CRowCrossVertTest>();
    DrawPass(t, 1);
    // RowCross sizes: steps 100 wide advancing 70, gap 200, block 400; the
    // slot of channel 2 starts at 2 x (560 + 600) = 2320.
    CDataTransfer& c2 = t.Channel(2);
    EXPECT_TRUE(InkRun(c2, 3, 2320 + 210, 2320 + 309));
    EXPECT_TRUE(InkRun(c2, 8 + 3, 2320 + 210, 2320 + 309));
    EXPECT_TRUE(InkRun(c2, 5, 2320 + 350, 2320 + 449));
    EXPECT_TRUE(InkRun(c2, 100, 2320 + 280, 2320 + 379));
    // The last step reaches 30 columns into the block.
    for (int r : {0, 100}) EXPECT_TRUE(InkRun(c2, r, 2880, 3279)) << r;
    for (int r : {1023, 2047}) EXPECT_TRUE(InkRun(c2, r, 2320 + 490, 3279)) << r;
    // The white layout's last channel draws its staircase in the third pass only.
    EXPECT_TRUE(InkedDots(t.Channel(6)).empty());
    DrawPass(t, 2);
    EXPECT_TRUE(InkRun(t.Channel(6), 0, 6 * 1160, 6 * 1160 + 99));
    EXPECT_TRUE(InkedDots(t.Channel(2)).empty());
}

TEST_F(VertPatternsTest, WhiteLayoutTicksAndTwoRowLadder) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    Apply(p, {7, 2, 1, 1});
    task.m_nBytesPerRow = 2000;
    CxWhiteVertTest& t = Build<CxWhiteVertTest>(0.5);
    DrawPass(t, 0);
    // Ticks stay at their columns whatever the scale: K on the last nozzle.
    const std::set<Dot> k = InkedDots(t.Channel(0));
    EXPECT_TRUE(k.count({0, 1023, 100}) && k.count({0, 1023, 500}) && !k.count({0, 1023, 501}));
    EXPECT_TRUE(k.count({1, 1023, 2600}) && k.count({1, 1023, 3000}));
    const std::set<Dot> white = InkedDots(t.Channel(6));
    EXPECT_TRUE(white.count({0, 0, 0}) && white.count({0, 0, 2100}) && white.count({1, 0, 2500}));
    EXPECT_EQ(white.size(), 2101u + 2101u);
    // xWhite at scale 0.5: W 125, O 20, P 105; V 125, Rt 40, Q 85; C 50.
    // Channel 3 (Y): thick bar on head group 1 at 7Q = 595, nozzles 3, 4.
    const std::set<Dot> y = InkedDots(t.Channel(3));
    EXPECT_TRUE(y.count({1, 3, 595}) && y.count({1, 4, 595 + 125}) && !y.count({1, 5, 595}));
    EXPECT_FALSE(y.count({0, 3, 595}));
    // Its two-head bar: g0 = 50 + 15 x 85 + 40 = 1365, at g0 + 5P = 1890,
    // nozzles 5, 18, ... 122, and at + C + f (f = 20 + 13 x 105) on group 1.
    EXPECT_TRUE(y.count({0, 5, 1890}) && y.count({0, 122, 2015}) && !y.count({0, 135, 1890}));
    EXPECT_TRUE(y.count({1, 5, 1890 + 50 + 1385}));
    EXPECT_TRUE(y.count({0, 1023, 1600}) && y.count({1, 1023, 4500}) && !y.count({1, 1023, 4501}));

    // The RowCross ladder is not defined for heads of 1024 nozzles: only the
    // ticks print.
    CRowCrossVertTest& r = Build<CRowCrossVertTest>(0.5);
    DrawPass(r, 0);
    EXPECT_EQ(InkedDots(r.Channel(3)).size(), 2u * 401u);
}

TEST_F(VertPatternsTest, WcvBlocksPutTheWhitesOverTheColours) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    Apply(p, {6, 2, 2, 0});
    p.PrintHeadRowWCVMode = 1;
    task.m_nBytesPerRow = 2000;
    CWCVVertTest& t = Build<CWCVVertTest>();
    DrawPass(t, 1);
    // Slot pitch 1000: colour 1 indented 50 columns, white 5 (slot 1) full.
    EXPECT_TRUE(InkRun(t.Channel(1), 0, 1050, 1750));
    EXPECT_TRUE(InkRun(t.Channel(1), 1023, 1050, 1750));
    EXPECT_TRUE(InkRun(t.Channel(5), 7, 1000, 1799));
    EXPECT_TRUE(InkRun(t.Channel(4), 7, 0, 799));
}

TEST_F(VertPatternsTest, LevelLadderRepeatsEachBarOnThreeHeads) {
    // Two channels of six head groups: the model's sixteen heads renamed.
    CGlobalParam& p = Model("KM1024i_8C.ini");
    RenameHeads(p, 2, 6);
    // Three levels of two heads each, the heads of a level taking turns.
    for (int h = 0; h < 12; ++h) {
        p.HeadLevelList[static_cast<std::size_t>(h)] = (h % 6) / 2;
        p.HeadPrintInkOrder[static_cast<std::size_t>(h)] = h % 2;
    }
    task.m_nBytesPerRow = 2000;
    CWCVVertTest& t = Build<CWCVVertTest>();
    ASSERT_EQ(t.m_nMaxHeadLevel, 2);
    DrawPass(t, 0);
    // Channel 1: section A bar at P = 250, section B at D + C + P with
    // D = 150 + 3 x 250 = 900: 1450; section C at D + 3P + 2C + O = 2400.
    const std::set<Dot> dots = InkedDots(t.Channel(1));
    for (int h : {0, 2, 4}) {
        EXPECT_TRUE(dots.count({h, 5, 250}) && dots.count({h, 122, 650})) << h;
        EXPECT_TRUE(dots.count({h, 5, 1450}) && !dots.count({h, 5, 2400})) << h;
    }
    for (int h : {1, 3, 5}) EXPECT_TRUE(dots.count({h, 5, 2400}) && !dots.count({h, 5, 1450})) << h;
}

TEST_F(VertPatternsTest, LevelBlocksIndentTheLevelsInTurn) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    Apply(p, {6, 2, 0, 0});
    for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h) p.HeadLevelList[h] = static_cast<int>(h % 2);
    task.m_nBytesPerRow = 2000;
    CEightColorVertTest& t = Build<CEightColorVertTest>();
    ASSERT_EQ(t.m_nMaxHeadLevel, 1);
    DrawPass(t, 2);
    // Channel 3 at 3 x 1000: the first 512 rows indented, the rest full.
    EXPECT_TRUE(InkRun(t.Channel(3), 0, 3050, 3750));
    EXPECT_TRUE(InkRun(t.Channel(3), 511, 3050, 3750));
    EXPECT_TRUE(InkRun(t.Channel(3), 512, 3000, 3799));
    EXPECT_TRUE(InkRun(t.Channel(3), 1023, 3000, 3799));
}

TEST_F(VertPatternsTest, ReferenceScaleMarksNumbersAndLabel) {
    Model("KM512_UVUSB.ini");
    task.m_nBytesPerRow = 2000;
    CEightColorVertCorrectTest& t = Build<CEightColorVertCorrectTest>();
    const VertVernierGeometry& v = t.m_Vernier;
    ASSERT_EQ(v.n, 10);
    ASSERT_EQ(v.Lm, 100);
    ASSERT_EQ(v.Bv, 20);
    DrawPass(t, 2);
    CDataTransfer& ref = t.Channel(0);
    const int e = ref.m_nBandRows;
    // Mark 3: columns 720 .. 820 on rows e - 82, e - 102, ... e - 162.
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(InkRun(ref, e - 2 - 2 * (40 + 10 * j), 720, 820)) << j;
    EXPECT_FALSE(Inked(ref, e - 92, 720));
    // Numbers and the label of channel 3 from nozzle 90 of head group 0,
    // centred on 240 i + 90.
    const int m = t.LabelRow();
    EXPECT_EQ(m, 90);
    // A glyph is copied from the byte that holds its column, upright.
    const auto glyphAt = [&](int column, const unsigned char* g, int wBytes, int rows) {
        const int x = column / 8 * 8;
        const std::set<Dot> dots = InkedDots(ref);
        for (int y = 0; y < rows; ++y)
            for (int b = 0; b < 8 * wBytes; ++b) {
                const bool want = (g[y * wBytes + b / 8] & (0x80 >> (b % 8))) != 0;
                if (want != (dots.count({0, GlyphRowNozzle(m, rows, y), x + b}) != 0)) return false;
            }
        return true;
    };
    const int dw = t.m_nNumberGlyphW;
    auto eight = t.ReadDigitGlyph(true, 8);
    EXPECT_TRUE(glyphAt(240 * 2 + 90 - 4 * dw, eight.get(), dw, t.m_nNumberGlyphH));
    auto minusTwo = t.ReadDigitGlyph(false, 2);
    EXPECT_TRUE(glyphAt(240 * 12 + 90 - 4 * dw, minusTwo.get(), dw, t.m_nNumberGlyphH));
    const int lw = t.m_nLabelGlyphW;
    auto label = t.ReadColourLabelGlyph(3, 0, 2);
    EXPECT_TRUE(glyphAt(240 * 10 + 90 - 4 * lw, label.get(), lw, t.m_nLabelGlyphH));
    // Only the reference channel and the channel under test draw.
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
    // Channel 3's mark 0 lies 10 rows below the reference lines, mark 20 ten
    // above, each overlapping its reference mark by 20 columns.
    CDataTransfer& tested = t.Channel(3);
    EXPECT_TRUE(InkRun(tested, e - 82 + 10, 80, 180));
    EXPECT_TRUE(InkRun(tested, e - 82 - 10, 240 * 20 + 80, 240 * 20 + 180));
    EXPECT_TRUE(InkRun(tested, e - 82, 240 * 10 + 80, 240 * 10 + 180));
    EXPECT_FALSE(Inked(tested, e - 82, 80));
}

}  // namespace
