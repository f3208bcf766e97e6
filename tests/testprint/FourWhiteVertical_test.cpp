// The FourWhite vertical alignment: passes, feeds and the dots of the block
// rows, short bars and white marks, worked out by hand.

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CFourWhiteVertTest.h"

namespace {

using FourWhiteVerticalTest = TestPrintTest;

struct Box {
    int g, row, x;  // a label copied at (x, row) of group g
};

// The dots that lie in none of the label boxes (whole bytes from x's byte).
std::set<Dot> OutsideBoxes(const std::set<Dot>& dots, const std::vector<Box>& boxes, int W, int H) {
    std::set<Dot> out;
    for (const Dot& d : dots) {
        const auto [g, n, x] = d;
        bool inside = false;
        for (const Box& b : boxes)
            inside = inside || (g == b.g && n >= b.row && n < b.row + H && x >= b.x / 8 * 8 &&
                                x < b.x / 8 * 8 + 8 * W);
        if (!inside) out.insert(d);
    }
    return out;
}

void Line(std::set<Dot>& dots, int g, int n, int from, int to) {
    for (int x = from; x <= to; ++x) dots.emplace(g, n, x);
}

TEST_F(FourWhiteVerticalTest, PassesWidthsAndFeeds) {
    struct Case {
        int colorNo, white, groups, whitePos;
        int passes, bytes;
        int steps[5];
    };
    const int H = 512;
    const Case cases[] = {
        {6, 2, 2, 512, 3, 720, {2048, 512, 1024, 40, 0}},
        {6, 2, 2, -3, 3, 720, {0, 1164, 0, 40, 0}},
        {8, 4, 2, 512, 4, 900, {2048, 512, 1024, 40, 0}},
        {4, 0, 2, 0, 4, 480, {2048, 512, 1024, 40, 0}},
        {8, 4, 4, 0, 3, 900, {6 * H + 40, 6 * H - 256, 0, 40, 0}},
        {10, 4, 4, 0, 3, 1000, {6 * H + 40, 6 * H - 512, 0, 40, 0}},
        {6, 2, 3, 0, 0, 720, {3 * 2 * H, H, 3 * H, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorNo) + "x" + std::to_string(c.groups) + "/" +
                     std::to_string(c.whitePos));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.WhiteColorNo = c.white;
        p.GroupNo = c.groups;
        p.WhiteHeadVerPos = c.whitePos;
        CFourWhiteVertTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytes);
        for (int pass = 0; pass < 5; ++pass) EXPECT_EQ(t.GetPassStep(pass), c.steps[pass]) << pass;
    }
}

TEST_F(FourWhiteVerticalTest, SmallHeadsUseFewerBarsAndRows) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.HeadHoleNo = 128;
    CFourWhiteVertTest t(&host, &task, 1.0, 0, &glyphs);
    t.PreparePrint();
    EXPECT_EQ(t.m_nBars, 4);
    EXPECT_EQ(t.m_nBarSpacing, 13);
    EXPECT_EQ(t.m_nRows, 7);
    EXPECT_EQ(t.m_nRowPitch, 8);
    EXPECT_EQ(t.LabelNozzle(), 65);
    EXPECT_EQ(t.ShortBarLabelNozzle(), 61);
    p.HeadHoleNo = 512;
    t.PreparePrint();
    EXPECT_EQ(t.LabelNozzle(), 155);
    EXPECT_EQ(t.ShortBarLabelNozzle(), 135);
}

TEST_F(FourWhiteVerticalTest, ColourBlocksAndShortBars) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.WhiteColorNo = 2;  // four colours, whites 4 and 5
    p.WhiteHeadVerPos = 512;
    CFourWhiteVertTest& t = Build<CFourWhiteVertTest>();
    const int W = t.m_nLabelGlyphW, Lh = t.m_nLabelGlyphH;
    const int shift = (400 - 8 * W) / 2;
    DrawPass(t, 0);
    // n = 4, Bw - f = 250: K = 250 x 9 + 150 + 150 = 2550; A - v = 140,
    // L = 60 + 7 x 140 = 1040, F = 150. The short bars stand 140 columns
    // apart, less than a label's width: the tested channels' labels take the
    // row after the reference channel's, and the base line on nozzle
    // 135 + 13 + 2 Lh follows them. The blocks stand 250 columns apart, less
    // than labels 8 W = 240 wide with half a digit (40) between them, and
    // both head groups print the same rows (one head level): each channel's
    // own group-1 block label takes the row under the reference's, from
    // nozzle 155 + Lh.
    const int base = 135 + 13 + 2 * Lh;
    const int ownBlockLabel = 155 + Lh;
    std::set<Dot> two;
    for (int j = 0; j < 6; ++j)
        for (int h = 0; h < 2; ++h) Line(two, 1, 25 * j + 3 + h, 1250, 1650);
    for (int j = 0; j < 10; ++j) {
        Line(two, 0, 5 + 13 * j, 2970, 3170);
        Line(two, 1, 5 + 13 * j, 2970 + 1190, 3170 + 1190);
    }
    Line(two, 0, base, 2550, 3590);
    Line(two, 1, base, 3740, 4780);
    const std::vector<Box> twoBoxes{{1, ownBlockLabel, 1250 + shift}, {0, 135 + Lh, 2970 + shift},
                                    {1, 135 + Lh, 4160 + shift}};
    EXPECT_EQ(OutsideBoxes(InkedDots(t.Channel(2)), twoBoxes, W, Lh),
              OutsideBoxes(two, twoBoxes, W, Lh));

    // The reference channel 0: five group-0 blocks of three-nozzle bars, its
    // own group-1 block, four short-bar pairs.
    std::set<Dot> ref;
    std::vector<Box> refBoxes{{1, ownBlockLabel, 250 + shift}};
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j < 6; ++j)
            for (int h = 0; h < 3; ++h) Line(ref, 0, 25 * j + 3 + h, 500 * i, 500 * i + 400);
        refBoxes.push_back({0, 155, 500 * i + shift});
    }
    for (int j = 0; j < 6; ++j)
        for (int h = 0; h < 2; ++h) Line(ref, 1, 25 * j + 3 + h, 250, 650);
    for (int i = 0; i < 4; ++i) {
        const int M = 2550 + 280 * i;
        for (int j = 0; j < 10; ++j) {
            Line(ref, 0, 5 + 13 * j, M, M + 200);
            Line(ref, 1, 5 + 13 * j, M + 1190, M + 1390);
        }
        refBoxes.push_back({0, 135, M + shift});
        refBoxes.push_back({1, 135, M + 1190 + shift});
    }
    Line(ref, 0, base, 2550, 3590);
    Line(ref, 1, base, 3740, 4780);
    EXPECT_EQ(OutsideBoxes(InkedDots(t.Channel(0)), refBoxes, W, Lh),
              OutsideBoxes(ref, refBoxes, W, Lh));
    EXPECT_TRUE(InkedDots(t.Channel(4)).empty());  // whites wait for pass 1
}

TEST_F(FourWhiteVerticalTest, WhiteBlocksAgainstTheFirstWhite) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.WhiteColorNo = 2;
    p.WhiteHeadVerPos = 512;
    CFourWhiteVertTest& t = Build<CFourWhiteVertTest>();
    DrawPass(t, 1);
    // n = 2: reference R6 = channel 4 has blocks at 0, 500, 1000; channel 5
    // (q = 1) its group-1 block at 750 and its short bars at K + 140 with
    // K = 250 x 5 + 300 = 1550.
    const std::set<Dot> five = InkedDots(t.Channel(5));
    EXPECT_TRUE(five.count({1, 3, 750}) && five.count({1, 4, 1150}));
    EXPECT_FALSE(five.count({1, 5, 750}) || five.count({1, 3, 749}));
    EXPECT_TRUE(five.count({0, 5, 1690}) && five.count({0, 5, 1890}));
    EXPECT_FALSE(five.count({0, 5, 1689}) || five.count({0, 5, 1891}));
    const std::set<Dot> four = InkedDots(t.Channel(4));
    for (int u : {0, 500, 1000}) EXPECT_TRUE(four.count({0, 5, u}) && four.count({0, 5, u + 400}));
    EXPECT_FALSE(four.count({0, 6, 0}));
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
}

TEST_F(FourWhiteVerticalTest, WhiteMarksAtTheHeadsFacingNozzles) {
    for (int whitePos : {512, -3}) {
        SCOPED_TRACE(whitePos);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.WhiteColorNo = 2;
        p.WhiteHeadVerPos = whitePos;
        CFourWhiteVertTest& t = Build<CFourWhiteVertTest>();
        const int Lh = t.m_nLabelGlyphH;
        const bool below = whitePos >= 0;
        const int colourRow = below ? 511 : 0;
        const int whiteRow = below ? 0 : 511;
        const int colourLabel = below ? 200 : 20;
        const int whiteLabel = below ? 20 : 512 - Lh - 21;
        DrawPass(t, 2);
        const auto outside = [](const std::set<Dot>& dots, int first, int count) {
            std::set<Dot> out;
            for (const Dot& d : dots)
                if (std::get<1>(d) < first || std::get<1>(d) >= first + count) out.insert(d);
            return out;
        };
        std::set<Dot> one;
        Line(one, 0, colourRow, 350, 550);
        Line(one, 1, colourRow, 1750, 1950);
        Line(one, 0, colourRow, 3150, 3350);
        Line(one, 1, colourRow, 4550, 4750);
        EXPECT_EQ(outside(InkedDots(t.Channel(1)), colourLabel, Lh), one);
        std::set<Dot> four, five;
        Line(four, 0, whiteRow, 0, 1200);
        Line(four, 1, whiteRow, 1400, 2600);
        Line(five, 0, whiteRow, 2800, 4000);
        Line(five, 1, whiteRow, 4200, 5400);
        EXPECT_EQ(outside(InkedDots(t.Channel(4)), whiteLabel, Lh), four);
        EXPECT_EQ(outside(InkedDots(t.Channel(5)), whiteLabel, Lh), five);
        EXPECT_FALSE(outside(InkedDots(t.Channel(4)), 0, 512) == InkedDots(t.Channel(4)));
    }
}

}  // namespace
