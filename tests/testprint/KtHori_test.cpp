// The Kt family's horizontal tests: vernier scales, quick bars and
// bidirectional lines; passes, widths and feeds by layout, and the dots
// each draws, against positions worked out by hand.

#include <gtest/gtest.h>

#include "KonicaFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKtHoriSmartTest.h"
#include "testprint/CKtTestBidiEffect.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/CKtTestHori.h"
#include "testprint/TestPrintRequest.h"

namespace {

using KtHoriTest = TestPrintTest;

TEST_F(KtHoriTest, TheFactoryServesTheHorizontalTests) {
    Model("KM512_UVUSB.ini");
    CKtTestFactrory f;
    for (int type : {kTestHorizontal, kTestQuickHorizontal, kTestBidirectional})
        EXPECT_TRUE(f.Serves(type)) << type;
}

TEST_F(KtHoriTest, VernierPassesWidthsAndFeedsByLayout) {
    struct Case {
        int colorNo, groups, white, whitePos;
        int passes, bytesPerRow;
        std::vector<int> fed;  // passes fed by (96 + Lh) x G
        int whiteFirstFeed;    // pass 1 of the white layout
    };
    const Case cases[] = {
        {6, 2, 0, 0, 16, 1200, {3, 7, 11, 15}, 0},
        {4, 1, 0, 0, 8, 800, {3, 7}, 0},
        {4, 3, 0, 0, 24, 800, {3, 7, 11, 15, 19, 23}, 0},
        {5, 2, 1, 1, 18, 800, {5, 9, 13, 17}, 1024},
        {8, 2, 0, 0, 16, 555, {3, 7, 11, 15}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorNo * 10 + c.groups);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        p.WhiteColorNo = c.white;
        p.WhiteHeadVerPos = c.whitePos;
        task.m_nBytesPerRow = 555;
        CKtTestHori t(&host, &task, 1.0, 0, &glyphs);
        t.PreparePrint();
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        const int Lh = t.m_nLabelGlyphH;
        for (int pass = 0; pass < c.passes; ++pass) {
            const bool fed = std::find(c.fed.begin(), c.fed.end(), pass) != c.fed.end();
            const int want = fed ? (96 + Lh) * c.groups : pass == 1 ? c.whiteFirstFeed : 0;
            EXPECT_EQ(t.GetPassStep(pass), want) << pass;
        }
    }
}

TEST_F(KtHoriTest, VernierReferenceAndComparedTicksMeetAtTheMiddle) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.HoriTestType = 0;
    p.NewTestPicNotUse = 1;
    CKtTestHori& t = Build<CKtTestHori>();
    // Columns at 50 + k x (300 + 20 x 140); 21 ticks 140 apart, 60 wide.
    const int X1 = 50 + 3100;
    DrawPass(t, 0);
    std::set<Dot> want;
    for (int x0 : {50, 3150, 6250})
        for (int i = 0; i <= 20; ++i)
            for (int n = 36; n <= 84; ++n) {
                want.emplace(0, n, x0 + 140 * i);
                want.emplace(0, n, x0 + 140 * i + 60);
            }
    std::set<Dot> ticks;
    for (const Dot& d : InkedDots(t.Channel(0)))
        if (std::get<1>(d) <= 96) ticks.insert(d);
    EXPECT_EQ(ticks, want) << DotDifference(ticks, want);

    // Pass 2: lower scales of the first set in group 0 (role 1 in column 1,
    // role 4 in column 2), 10 columns closer per tick towards the middle.
    DrawPass(t, 2);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
    const std::set<Dot> one = InkedDots(t.Channel(1));
    for (int i = 0; i <= 20; ++i) {
        const int xi = X1 + 140 * i + (10 - i) * 10;
        EXPECT_TRUE(one.count({0, 24, xi}) && one.count({0, 48, xi + 60})) << i;
        EXPECT_TRUE(one.count({0, 24, xi + 30})) << i;  // the bottom line
        EXPECT_FALSE(one.count({0, 25, xi + 30})) << i;
    }
    EXPECT_TRUE(one.count({0, 30, X1 + 1400}));  // tick 10 on the reference's
    EXPECT_TRUE(InkedDots(t.Channel(4)).count({0, 24, 6250 + 100}));
    // Pass 10: group 1, where the reference colour compares its second head.
    DrawPass(t, 10);
    EXPECT_TRUE(InkedDots(t.Channel(0)).count({1, 24, 50 + 100}));
}

TEST_F(KtHoriTest, WhiteLayoutNamesTheWhiteHeadsFirstAndScalesThem) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 5;
    p.WhiteColorNo = 1;
    p.WhiteHeadVerPos = 1;
    p.NewTestPicNotUse = 1;
    CKtTestHori& t = Build<CKtTestHori>();
    ASSERT_EQ(t.Role(6), 4);
    DrawPass(t, 4);
    // The white channel's lower scales: column 0 in group 0, column 1 in group 1.
    const std::set<Dot> white = InkedDots(t.Channel(4));
    EXPECT_TRUE(white.count({0, 24, 50 + 100}));
    EXPECT_TRUE(white.count({1, 24, 3150 + 100}));
    DrawPass(t, 5);
    const std::set<Dot> upper = InkedDots(t.Channel(4));
    EXPECT_TRUE(upper.count({0, 96, 50 + 100}));
    EXPECT_FALSE(upper.count({0, 24, 50 + 100}));
    DrawPass(t, 1);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
}

TEST_F(KtHoriTest, QuickBarsOverTheLowAndHighThirdsWithLabelBars) {
    Model("KM512_UVUSB.ini");
    CKtHoriSmartTest& t = Build<CKtHoriSmartTest>();
    EXPECT_EQ(t.m_nPassNum, 4);
    EXPECT_EQ(task.m_nBytesPerRow, 700);
    EXPECT_EQ((std::vector<int>{t.GetPassStep(0), t.GetPassStep(1), t.GetPassStep(2),
                                t.GetPassStep(3), t.GetPassStep(4)}),
              (std::vector<int>{0, 1064, 0, 1064, 1024}));
    // H = 1024: low bar rows 0 .. 341 + 102 -> nozzles 0 .. 221; high bar
    // rows 682 - 102 .. 1023 -> nozzles 290 .. 511; bars 601 wide at c x 700.
    DrawPass(t, 0);
    std::set<Dot> want;
    for (int n = 0; n <= 221; ++n)
        for (int x = 2100; x <= 2700; ++x) want.emplace(0, n, x);
    EXPECT_EQ(InkedDots(t.Channel(3)), want);
    DrawPass(t, 3);
    want.clear();
    for (int n = 290; n <= 511; ++n)
        for (int x = 2100; x <= 2700; ++x) want.emplace(1, n, x);
    EXPECT_EQ(InkedDots(t.Channel(3)), want);
    // Label bars of channel 0 over nozzles 128 .. 384 at each channel's column.
    DrawPass(t, 2);
    const std::set<Dot> zero = InkedDots(t.Channel(0));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(zero.count({0, 128, 700 * i}) && zero.count({0, 384, 700 * i + 600})) << i;
        EXPECT_FALSE(zero.count({0, 385, 700 * i})) << i;
    }
}

// Five channels with the white apart: the white's bars follow the colours'
// in passes of their own, in every head group the pattern names (one group
// or two): each of them is printed, the white's as the colours'.
TEST_F(KtHoriTest, QuickBarsWithTheWhiteApartPrintTheWhitesBarsInEveryGroup) {
    for (int groups : {1, 2}) {
        SCOPED_TRACE(groups);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = 5;
        p.GroupNo = groups;
        p.WhiteColorNo = 1;
        p.WhiteHeadVerPos = 1;
        CKtHoriSmartTest& t = Build<CKtHoriSmartTest>();
        ASSERT_EQ(t.Role(6), 4);
        EXPECT_EQ(t.m_nPassNum, 4 * groups);
        std::set<int> whiteGroups, colourGroups;
        for (int pass = 0; pass < t.m_nPassNum; ++pass) {
            DrawPass(t, pass);
            for (const Dot& d : InkedDots(t.Channel(4))) whiteGroups.insert(std::get<0>(d));
            for (const Dot& d : InkedDots(t.Channel(3))) colourGroups.insert(std::get<0>(d));
        }
        std::set<int> all;
        for (int g = 0; g < groups; ++g) all.insert(g);
        EXPECT_EQ(whiteGroups, all);
        EXPECT_EQ(colourGroups, all);
    }
}

TEST_F(KtHoriTest, BidirectionalLinesOverTwoBandsWithMarksAndAReferenceRuler) {
    Model("KM512_UVUSB.ini");
    CKtTestBidiEffect& t = Build<CKtTestBidiEffect>();
    EXPECT_EQ(t.m_nPassNum, 7);
    EXPECT_EQ(task.m_nBytesPerRow, 600);
    for (int pass = 0; pass < 7; ++pass) EXPECT_EQ(t.GetPassStep(pass), pass == 5 ? 1024 : 0);
    // A marked line at x: x, x - 50 .. x - 41 and x + 40 .. x + 49.
    const auto marked = [](std::set<Dot>& s, int g, int x, int a, int b) {
        for (int n = a; n <= b; ++n) {
            s.emplace(g, n, x);
            for (int i = 0; i < 10; ++i) {
                s.emplace(g, n, x - 50 + i);
                s.emplace(g, n, x + 40 + i);
            }
        }
    };
    DrawPass(t, 0);
    std::set<Dot> want;
    for (int i = 0; i < 12; ++i) marked(want, 0, 300 * i + 200, 0, 511);
    EXPECT_EQ(InkedDots(t.Channel(0)), want);
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
    // Upper lines (bands A 20-120 and B 160-352) of channel 2: 2c and 2c + 1.
    DrawPass(t, 2);
    want.clear();
    for (int g : {0, 1}) {
        marked(want, g, 300 * (4 + g) + 200, 20, 120);
        marked(want, g, 300 * (4 + g) + 200, 160, 352);
    }
    EXPECT_EQ(InkedDots(t.Channel(2)), want);
    // Lower lines: bands B and C 392-492.
    DrawPass(t, 3);
    want.clear();
    for (int g : {0, 1}) {
        marked(want, g, 300 * (4 + g) + 200, 160, 352);
        marked(want, g, 300 * (4 + g) + 200, 392, 492);
    }
    EXPECT_EQ(InkedDots(t.Channel(2)), want);
}

// Heads of more nozzles than the bands are listed for (the KM1024i heads)
// take the 512-nozzle head's bands: their lines print, not only the labels.
TEST_F(KtHoriTest, BidirectionalLinesOnHeadsLargerThanTheListedOnesTakeTheLargestBands) {
    for (int holes : {1024, 1280}) {
        SCOPED_TRACE(holes);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.HeadHoleNo = holes;
        CKtTestBidiEffect& t = Build<CKtTestBidiEffect>();
        ASSERT_TRUE(t.m_Lines.bandsSet);
        // Upper lines of channel 2 in pass 2: bands A and B, in both groups.
        DrawPass(t, 2);
        std::set<int> rows, groups;
        for (const Dot& d : InkedDots(t.Channel(2))) {
            rows.insert(std::get<1>(d));
            groups.insert(std::get<0>(d));
        }
        std::set<int> want;
        for (int n = 20; n <= 120; ++n) want.insert(n);
        for (int n = 160; n <= 352; ++n) want.insert(n);
        EXPECT_EQ(rows, want);
        EXPECT_EQ(groups, (std::set<int>{0, 1}));
    }
}

TEST_F(KtHoriTest, BidirectionalRulerOfOneGroupTakesEveryOtherLine) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.GroupNo = 1;
    p.NewTestPicNotUse = 1;
    p.HeadHoleNo = 382;
    CKtTestBidiEffect& t = Build<CKtTestBidiEffect>();
    EXPECT_EQ(t.m_Lines.bandA[0], 20);
    DrawPass(t, 0);
    std::set<Dot> want;
    for (int i = 0; i < 12; i += 2)
        for (int n = 0; n < 382; ++n) want.emplace(0, n, 300 * i + 200);
    EXPECT_EQ(InkedDots(t.Channel(0)), want);
}

}  // namespace
