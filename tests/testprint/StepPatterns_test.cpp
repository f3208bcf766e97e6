// The eight-colour family's media step patterns and the Y motor cross:
// steps, passes, widths and feeds per setting, and drawn rows worked out by
// hand.

#include <gtest/gtest.h>

#include <climits>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorStepCheck.h"
#include "testprint/CEightColorStepSmartTest.h"
#include "testprint/CEightColorStepTest.h"

namespace {

using StepPatternsTest = TestPrintTest;

// KM512: H 512, two head groups, PASS list 2 3 4 6 8 12 16.
TEST_F(StepPatternsTest, StepTestSizesAndFeeds) {
    struct Case {
        int heads, groups, passIndex;
        int step, pitch, lines;
        int feeds[6];
    };
    const Case cases[] = {
        // S = 1024 / 4; after the vernier 12 x 10 + 20 - 256 + 100 < 0: 0.
        {512, 2, 2, 256, 12, 10, {256, 0, 256, 0, 256, 0}},
        // S = 512 / 3 + 0.5 = 171; 20 x 10 + 20 - 171 + 100 = 149.
        {256, 2, 1, 171, 20, 10, {171, 149, 171, 149, 171, 0}},
        // One group of 256: q 15, r 6; S = 256 / 6 + 0.5 = 43: 90 + 20 - 43 + 100.
        {256, 1, 3, 43, 15, 6, {43, 167, 43, 167, 43, 0}},
        // A PASS item of 1 counts as 2 passes (list item 0 made 1 below).
        {128, 2, 0, 128, 12, 8, {128, 12 * 8 + 20 - 128 + 100, 128, 88, 128, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heads * 100 + c.groups * 10 + c.passIndex);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.HeadHoleNo = c.heads;
        p.GroupNo = c.groups;
        p.ToTalPassList[0] = "1";
        task.m_nPassIndex = c.passIndex;
        task.m_bBoardGen3 = 1;
        CEightColorStepTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, 6);
        EXPECT_EQ(task.m_bBoardGen3, 0);
        EXPECT_EQ(t.m_nStep, c.step);
        EXPECT_EQ(t.m_nLinePitch, c.pitch);
        EXPECT_EQ(t.m_nLines, c.lines);
        for (int pass = 0; pass < 6; ++pass) EXPECT_EQ(t.GetPassStep(pass), c.feeds[pass]) << pass;
    }
    // A PASS index outside the list, and a head below the listed ones, are refused.
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    task.m_nPassIndex = 7;
    EXPECT_FALSE(CEightColorStepTest(&host, &task, 1.0, 0, &glyphs).RefusalReason().empty());
    task.m_nPassIndex = 0;
    p.HeadHoleNo = 64;
    CEightColorStepTest small(&host, &task, 1.0, 0, &glyphs);
    EXPECT_FALSE(small.RefusalReason().empty());
    EXPECT_EQ(small.m_nPassNum, 0);
}

TEST_F(StepPatternsTest, StepTestBlocksOfReferenceAndVernier) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    task.m_nPassIndex = 2;
    task.m_nBytesPerRow = 1000;
    (void)p;
    CEightColorStepTest& t = Build<CEightColorStepTest>();
    // W 80, g -5, P 255; q 12, r 10, S 256.
    DrawPass(t, 2);  // reference of channel 1
    CDataTransfer& band = t.Channel(1);
    const int last = band.GetLastRow();
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
    for (int j = 0; j < 10; ++j) {
        EXPECT_TRUE(Inked(band, last - 20 - 12 * j, 10 * 255) && Inked(band, last - 20 - 12 * j, 10 * 255 + 80));
        EXPECT_FALSE(Inked(band, last - 20 - 12 * j, 10 * 255 + 81));
    }
    DrawPass(t, 3);  // vernier of channel 1
    // Block 10 on the rows one step up; block 3 seven rows lower; block 17 seven higher.
    for (int j = 0; j < 10; ++j) {
        const int row = last - 256 - 20 - 12 * j;
        EXPECT_TRUE(Inked(band, row, 10 * 255 + 75) && Inked(band, row, 10 * 255 + 155)) << j;
        EXPECT_FALSE(Inked(band, row, 10 * 255 + 74));
        EXPECT_TRUE(Inked(band, row + 7, 3 * 255 + 75));
        EXPECT_TRUE(Inked(band, row - 7, 17 * 255 + 75));
    }
}

TEST_F(StepPatternsTest, QuickStepTestBlocksAndFeed) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    task.m_nPassIndex = 2;
    CEightColorStepSmartTest t(&host, &task, 1.0, 0, &glyphs);
    // d = 512 / 4 = 128; K = 6: (5 x 100 + 6 x 816) / 8 + 10.
    EXPECT_EQ(t.m_nStep, 128);
    EXPECT_EQ(task.m_nBytesPerRow, (500 + 6 * 816) / 8 + 10);
    EXPECT_EQ(t.GetPassStep(0), 256);
    // Two head levels: the feed is one nominal step.
    for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h) p.HeadLevelList[h] = static_cast<int>(h % 2);
    task.m_nBytesPerRow = 1000;
    CEightColorStepSmartTest& levels = Build<CEightColorStepSmartTest>();
    EXPECT_EQ(levels.GetPassStep(1), 128);
    DrawPass(levels, 0);
    // Channel 2 from 20 + 2 x 916 = 1852: nozzles 512 - 128 - 256 .. 512 - 130.
    const std::set<Dot> dots = InkedDots(levels.Channel(2));
    EXPECT_TRUE(dots.count({0, 128, 1852}) && dots.count({0, 382, 2252}));
    EXPECT_FALSE(dots.count({0, 127, 1852}) || dots.count({0, 383, 1852}) || dots.count({0, 200, 2253}));
    EXPECT_TRUE(InkedDots(levels.Channel(0)).size() == dots.size());
}

TEST_F(StepPatternsTest, StepCheckSharesTheKtLinesWithItsOwnShiftsAndWidth) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.PrintHeadRowCWCMode = 1;  // no colour-white-colour rule for this family
    p.NewTestPicNotUse = 1;
    task.m_nPassIndex = 2;      // 4 passes
    task.m_nBytesPerRow = 1000;
    CEightColorStepCheck& t = Build<CEightColorStepCheck>();
    EXPECT_EQ(task.m_nBytesPerRow, 6 * 800 / 8 + 20);
    EXPECT_EQ(t.m_nStep, 256);
    EXPECT_EQ(t.m_nPassNum, 4);
    EXPECT_EQ(t.m_nPassShift, 330 / 3);
    // White mode 2 (halved steps): 8 passes of 128, shift 330 / 7 = 47;
    // every pass draws, those after the fourth 200 columns further right.
    t.m_nStepTableSet = 2;
    t.ApplyStepChoice();
    t.PreparePrint();
    EXPECT_EQ(t.m_nPassNum, 8);
    EXPECT_EQ(t.m_nStep, 128);
    EXPECT_EQ(t.m_nPassShift, 47);
    for (int pass = 0; pass < 8; ++pass) {
        DrawPass(t, pass);
        CDataTransfer& band = t.Channel(2);
        // PrintVer 2: the pass's row is the last row less one step a pass.
        const int y = band.GetLastRow() - 128 * pass;
        const int x = 2 * 800 + (pass > 4 ? 200 : 0);
        EXPECT_TRUE(Inked(band, y, x) && Inked(band, y, x + 500) && !Inked(band, y, x + 501)) << pass;
        EXPECT_TRUE(Inked(band, y - 48, x)) << pass;
    }
}

TEST_F(StepPatternsTest, StepCheckWidth) {
    Model("KM512_UVUSB.ini");
    task.m_nPassIndex = 2;
    CEightColorStepCheck t(&host, &task, 0.5, 0, &glyphs);
    EXPECT_EQ(task.m_nBytesPerRow, 6 * 400 / 8 + 20);
    EXPECT_EQ(task.m_bBoardGen3, 0);
}

}  // namespace

#include "testprint/CTestYMotorCali.h"

namespace {

TEST_F(StepPatternsTest, YMotorCrossesAndTheirOneFeed) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 4;
    CTestYMotorCali& t = Build<CTestYMotorCali>();
    EXPECT_EQ(t.m_nPassNum, 3);
    EXPECT_EQ(task.m_nBytesPerRow, 200);
    EXPECT_EQ(t.GetPassStep(0), 0);
    EXPECT_EQ(t.GetPassStep(1), CTestPrintBase::kYMotorMoveStep);
    EXPECT_EQ(t.GetPassStep(2), 0);
    p.YMotorMoveLength = 500;
    EXPECT_EQ(t.PassStepToDevice(t.GetPassStep(1)), static_cast<int>(500 / p.GetMmPerPulseY()));
    DrawPass(t, 1);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty());
    DrawPass(t, 2);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        CDataTransfer& band = t.Channel(c);
        const int x = 250 * c;
        for (int r : {256, 257, 258}) {
            EXPECT_TRUE(Inked(band, r, x) && Inked(band, r, x + 200) && !Inked(band, r, x + 201));
            EXPECT_FALSE(Inked(band, r, x - 1));
        }
        EXPECT_FALSE(Inked(band, 259, x));
        for (int r : {0, 100, 512}) {
            EXPECT_TRUE(Inked(band, r, x + 100) && Inked(band, r, x + 104)) << r;
            EXPECT_FALSE(Inked(band, r, x + 99) || Inked(band, r, x + 105)) << r;
        }
        EXPECT_FALSE(Inked(band, 513, x + 100));
    }
}

// A Y motor move whose feed in pulses the move frame cannot carry is the
// frame's largest feed, not a wrapped count (which became no feed at all).
TEST_F(StepPatternsTest, AYMotorMoveBeyondTheFrameIsItsLargestFeed) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 4;
    p.AjustForMmPerPulseY = 0;
    p.MmPerPulseY = 0.005;
    p.YMotorMoveLength = 99999999;  // 2e10 pulses
    CTestYMotorCali& t = Build<CTestYMotorCali>();
    EXPECT_EQ(t.PassStepToDevice(CTestPrintBase::kYMotorMoveStep), INT_MAX);
    p.YMotorMoveLength = 10000;  // the store's largest: 2,000,000 pulses
    EXPECT_EQ(t.PassStepToDevice(CTestPrintBase::kYMotorMoveStep), 2000000);
    p.YMotorMoveLength = -5;
    EXPECT_EQ(t.PassStepToDevice(CTestPrintBase::kYMotorMoveStep), 0);
}

TEST_F(StepPatternsTest, YMotorJobWidensForEveryCross) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 8;
    CTestYMotorCali t(&host, &task, 1.0, 0, &glyphs);
    // 7 x 250 + 200 = 1950 columns: 244 bytes, beyond the 200 the cross
    // width asks for.
    EXPECT_EQ(task.m_nBytesPerRow, 1950 / 8 + 1);
    // One head group of 512: the stems end at the band's last row.
    p.ColorNo = 4;
    p.GroupNo = 1;
    CTestYMotorCali& one = Build<CTestYMotorCali>();
    DrawPass(one, 0);
    CDataTransfer& band = one.Channel(0);
    EXPECT_TRUE(Inked(band, band.m_nBandRows - 1, 100));
}

}  // namespace
