// The FourWhite horizontal alignment: passes, widths, feeds and the
// reference and vernier ticks drawn, worked out by hand on a six-channel
// model with two white channels (2 x 512 nozzles).

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CFourWhiteTestHori.h"

namespace {

using FourWhiteHorizontalTest = TestPrintTest;

CGlobalParam& TwoWhites(CGlobalParam& p, int whitePos) {
    p.WhiteColorNo = 2;
    p.WhiteHeadVerPos = whitePos;
    return p;
}

TEST_F(FourWhiteHorizontalTest, PassesWidthsAndFeedsByLayout) {
    struct Case {
        int colorNo, white, groups, dummy, whitePos, passes, bytes;
        int odd, fifth;  // feed of passes 1, 3, 7, 9 and of pass 5
        int third;       // feed of pass 3 when it differs from pass 1
    };
    const Case cases[] = {
        {6, 2, 2, 0, 512, 12, 800, 256, 256, 256},
        // Whites ahead: four scale columns, 20 + 4 x 2120 columns.
        {6, 2, 2, 0, -301, 8, 1063, 150, 150, 150},
        {8, 2, 2, 0, -10, 8, 1200, 5, 5, 5},
        // Four groups of eight with the whites ahead: the plan would feed
        // back, refused (no passes).
        {8, 4, 4, 0, -10, 0, 1200, 0, 0, 0},
        {8, 4, 4, 1, -70, 0, 1200, 0, 0, 0},  // the dummy layout likewise
        {10, 4, 4, 0, 70, 12, 800, 70, 70, 70},
        {8, 4, 4, 1, 70, 8, 800, 70, 70, 70},
        {6, 2, 4, 1, 0, 8, 800, 1024, 2048, 1024},
        // Two scale columns (20 + 2 x 2120) do not fit the factory's 333.
        {5, 1, 2, 0, 0, 12, 533, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorNo) + "x" + std::to_string(c.groups) + "/" +
                     std::to_string(c.dummy) + "/" + std::to_string(c.whitePos));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.WhiteColorNo = c.white;
        p.GroupNo = c.groups;
        p.WhiteHeadNoDummy = c.dummy;
        p.WhiteHeadVerPos = c.whitePos;
        task.m_nBytesPerRow = 333;
        CFourWhiteTestHori t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytes < 0 ? 333 : c.bytes);
        EXPECT_EQ(t.RefusalReason().empty(), c.passes > 0);
        if (c.passes == 0) continue;
        EXPECT_EQ(t.GetPassStep(1), c.odd);
        EXPECT_EQ(t.GetPassStep(3), c.third);
        EXPECT_EQ(t.GetPassStep(5), c.fifth);
        for (int pass : {0, 2, 4, 6, 8, 10, 11}) EXPECT_EQ(t.GetPassStep(pass), 0) << pass;
        if (!c.dummy || c.colorNo != 6) {
            EXPECT_EQ(t.GetPassStep(9), c.odd);
        }
    }
}

TEST_F(FourWhiteHorizontalTest, ReferenceTicksAndWhiteVernierMeetAtTheMiddle) {
    TwoWhites(Model("KM512_UVUSB.ini"), 512);
    CFourWhiteTestHori& t = Build<CFourWhiteTestHori>();
    // P = 120, tick width 50, X0 = 20, n = 8, Sw = 16 x 120 + 200 = 2120.
    DrawPass(t, 0);
    const std::set<Dot> refs = InkedDots(t.Channel(0));
    for (int column : {0, 1})
        for (int i : {0, 4, 8, 16}) {
            const int c = 20 + 2120 * column + 120 * i;
            EXPECT_TRUE(refs.count({0, 36, c}) && refs.count({0, 84, c + 50})) << column << i;
            EXPECT_FALSE(refs.count({0, 85, c}) || refs.count({1, 36, c}));
        }
    EXPECT_FALSE(refs.count({0, 36, 20 + 2 * 2120}));  // two columns with the whites behind
    for (int c = 1; c < 6; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
    // Pass 4: the white R6 (channel 4) draws its lower scale in column 0,
    // R7 (channel 5) in column 1; tick i stands (8 - i) x 10 right of the
    // reference tick.
    DrawPass(t, 4);
    for (int k : {4, 5}) {
        const std::set<Dot> dots = InkedDots(t.Channel(k));
        const int X = 20 + 2120 * (k - 4);
        EXPECT_TRUE(dots.count({0, 30, X + 960}) && dots.count({0, 30, X + 1010})) << k;
        EXPECT_TRUE(dots.count({0, 30, X + 80}) && !dots.count({0, 30, X})) << k;
        EXPECT_TRUE(dots.count({0, 30, X + 1920 - 80})) << k;
        EXPECT_TRUE(dots.count({0, 24, X + 985})) << k;  // lower bar
        EXPECT_FALSE(dots.count({1, 30, X + 960})) << k;
    }
    // Pass 6: column 2 takes R5 (channel 5) of a six-channel model.
    DrawPass(t, 6);
    EXPECT_TRUE(InkedDots(t.Channel(5)).count({0, 30, 20 + 2 * 2120 + 960}));
    EXPECT_TRUE(InkedDots(t.Channel(4)).empty());
    // Passes 8 .. 11: group 1.
    DrawPass(t, 9);
    const std::set<Dot> upper = InkedDots(t.Channel(4));
    EXPECT_TRUE(upper.count({1, 80, 20 + 960}) && upper.count({1, 96, 20 + 985}));
    EXPECT_FALSE(upper.count({0, 80, 20 + 960}));
}

TEST_F(FourWhiteHorizontalTest, TwoBitDotsDoubleTheShiftAndHoriTestTypeOneShiftsOneDot) {
    CGlobalParam& p = TwoWhites(Model("KM512_UVUSB.ini"), 512);
    task.m_nBitsPerDot = 2;
    CFourWhiteTestHori two(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(two.m_nVernierUnit, 20);
    EXPECT_EQ(two.m_Vernier.nTickPitch, 240);
    EXPECT_EQ(two.m_Vernier.nTickWidth, 100);
    EXPECT_EQ(two.m_Vernier.ColumnX(1), 40 + 16 * 240 + 400);
    p.HoriTestType = 1;
    task.m_nBitsPerDot = 1;
    CFourWhiteTestHori one(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(one.m_nVernierUnit, 1);
    p.NewTestPicNotUse = 1;
    CFourWhiteTestHori bare(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(bare.m_Vernier.nMarkWidth, 0);
    p.HeadHoleNo = 128;
    CFourWhiteTestHori small(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(small.m_Vernier.nRefFirst, 10);
    EXPECT_EQ(small.m_Vernier.nUpperLast, 45);
}

TEST_F(FourWhiteHorizontalTest, WhitesAheadPrintTheirScalesFirst) {
    TwoWhites(Model("KM512_UVUSB.ini"), -301);
    CFourWhiteTestHori& t = Build<CFourWhiteTestHori>();
    DrawPass(t, 0);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
    EXPECT_TRUE(InkedDots(t.Channel(4)).count({0, 30, 20 + 960}));
    DrawPass(t, 4);
    // References in the columns of the two white heads; none in the last
    // two, which have no white head to set brackets over them.
    const std::set<Dot> refs = InkedDots(t.Channel(0));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(refs.count({0, 36, 20 + 2120 * column}), column < 2 ? 1u : 0u) << column;
    EXPECT_TRUE(InkedDots(t.Channel(4)).empty());
}

}  // namespace
