// The nozzle checks of the newer families: widths, passes and feeds per
// layout, and the dots of a block worked out by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorJetHoleTest.h"
#include "testprint/CPolarisJetHoleTest.h"
#include "testprint/CRowCrossJetHoleTest.h"
#include "testprint/CTwoBitJetHoleTest.h"
#include "testprint/CWCVJetHoleTest.h"
#include "testprint/CxWhiteHeadJetHoleTest.h"

namespace {

using NozzleChecksTest = TestPrintTest;

// The staggered dashes of a head: nozzle n from x + (3 - n % 4)(d + g), d long.
std::set<Dot> Dashes(int g, int H, int x, int d, int gap) {
    std::set<Dot> dots;
    for (int n = 0; n < H; ++n)
        for (int i = 0; i < d; ++i) dots.emplace(g, n, x + (3 - n % 4) * (d + gap) + i);
    return dots;
}

std::set<Dot> Solid(int g, int H, int from, int to) {
    std::set<Dot> dots;
    for (int n = 0; n < H; ++n)
        for (int x = from; x <= to; ++x) dots.emplace(g, n, x);
    return dots;
}

// The dots outside the label's nozzles [first, first + h).
std::set<Dot> OutsideRows(const std::set<Dot>& dots, int first, int h) {
    std::set<Dot> out;
    for (const Dot& d : dots)
        if (std::get<1>(d) < first || std::get<1>(d) >= first + h) out.insert(d);
    return out;
}

struct Layout {
    const char* model;
    int colorNo, groups, white, whitePos, bits;
    std::vector<int> levels;  // head levels per head (empty: as the model)
};

struct Case {
    const char* cls;
    Layout layout;
    int passes, bytesPerRow;
    std::vector<int> feeds;  // per pass
};

template <class T>
std::function<CTestPrintBase*(TestPrintHost*, TaskItem*, const GlyphSet*)> Maker() {
    return [](TestPrintHost* h, TaskItem* t, const GlyphSet* g) -> CTestPrintBase* {
        return new T(h, t, 1.0, 0, g);
    };
}

TEST_F(NozzleChecksTest, WidthsPassesAndFeedsPerLayout) {
    // Block size u = 3g + 4d + e, pitch u + s; at scale 1:
    //   xWhite / RowCross / TwoBit 1-bit: u 652, s 120; 2-bit: u 1304, s 240;
    //   Polaris: u 984, s 240; WCV: u 486, s 40.
    const Case cases[] = {
        {"xWhite", {"KM512_UVUSB.ini", 6, 2, 0, 0, 1, {}}, 2, (6 * 652 + 5 * 120) / 8 + 2,
         {1064, 1064}},
        {"xWhite", {"KM512_UVUSB.ini", 6, 3, 0, 0, 1, {}}, 3, (6 * 652 + 5 * 120) / 8 + 2,
         {1576, 1576, 0}},
        {"xWhite", {"KM512_UVUSB.ini", 6, 1, 0, 0, 1, {}}, 1, (6 * 652 + 5 * 120) / 8 + 2, {552}},
        // White apart: six columns by the table, but the white heads print
        // too, so the row holds eight.
        {"xWhite", {"KM512_UVUSB.ini", 8, 2, 2, 1, 1, {}}, 2, (8 * 652 + 7 * 120) / 8 + 2,
         {1064, 1064}},
        {"Polaris", {"KM512_UVUSB.ini", 6, 2, 0, 0, 1, {}}, 2, 950, {1064, 1064}},
        {"Polaris", {"KM512_UVUSB.ini", 4, 4, 0, 0, 1, {}}, 4, 650, {2088, 2088, 2088, 0}},
        // Five channels: the factory's 650 bytes do not hold five blocks.
        {"Polaris", {"KM512_UVUSB.ini", 5, 2, 1, 0, 1, {}}, 2, (5 * 984 + 4 * 240) / 8 + 2,
         {1064, 1064}},
        {"RowCross", {"KM512_UVUSB.ini", 6, 2, 0, 0, 1, {}}, 2, (6 * 652 + 5 * 120) / 8 + 10,
         {1064, 1064}},
        {"RowCross", {"KM512_UVUSB.ini", 4, 4, 0, 0, 1, {}}, 4, (4 * 652 + 3 * 120) / 8 + 10,
         {2088, 2088, 2088, 2088}},
        {"RowCross", {"KM512_UVUSB.ini", 6, 2, 0, 0, 2, {}}, 2, (6 * 1304 + 5 * 240) / 8 + 10,
         {1064, 1064}},
        // One white channel apart prints beside the four colours.
        {"RowCross", {"KM512_UVUSB.ini", 5, 2, 1, 1, 1, {}}, 2, (5 * 652 + 4 * 120) / 8 + 10,
         {1064, 1064}},
        {"RowCross", {"KM512_UVUSB.ini", 4, 4, 0, 0, 1, {0, 1, 0, 1}}, 4,
         (4 * 652 + 3 * 120) / 8 + 10, {1064, 1064, 1064, 1064}},
        {"TwoBit", {"KM512_UVUSB.ini", 4, 2, 0, 0, 2, {0, 1}}, 2, (4 * 1304 + 3 * 240) / 8 + 20,
         {552, 0}},
        {"TwoBit", {"KM512_UVUSB.ini", 4, 2, 0, 0, 2, {0, 0}}, 2, (4 * 1304 + 3 * 240) / 8 + 20,
         {1064, 0}},
        {"TwoBit", {"KM512_UVUSB.ini", 4, 4, 0, 0, 2, {0, 1, 0, 1}}, 4,
         (4 * 1304 + 3 * 240) / 8 + 20, {1064, 2088, 1064, 0}},
        {"TwoBit", {"KM512_UVUSB.ini", 6, 3, 0, 0, 2, {0, 1, 2}}, 3, (6 * 1304 + 5 * 240) / 8 + 20,
         {1064, 1064, 0}},
        {"TwoBit", {"KM512_UVUSB.ini", 5, 4, 1, 1, 2, {0, 1, 0, 1}}, 6,
         (4 * 1304 + 3 * 240) / 8 + 20, {1064, 2088, 1064, 2088, 1064, 0}},
        {"TwoBit", {"KM512_UVUSB.ini", 5, 2, 1, 1, 2, {0, 0}}, 4, (4 * 1304 + 3 * 240) / 8 + 20,
         {1064, 2088, 1064, 0}},
        // White apart with three groups: nothing to print.
        {"TwoBit", {"KM512_UVUSB.ini", 5, 3, 1, 1, 2, {0, 0, 0}}, 0,
         (4 * 1304 + 3 * 240) / 8 + 20, {}},
        {"WCV", {"KM512_UVUSB.ini", 8, 2, 2, 0, 1, {}}, 1, (12 * 486 + 11 * 40) / 8 + 10, {0}},
        {"WCV", {"KM512_UVUSB.ini", 8, 2, 2, 0, 2, {}}, 1, (12 * 972 + 11 * 80) / 8 + 10, {0}},
    };
    const std::map<std::string, std::function<CTestPrintBase*(TestPrintHost*, TaskItem*,
                                                             const GlyphSet*)>>
        makers = {{"xWhite", Maker<CxWhiteHeadJetHoleTest>()},
                  {"Polaris", Maker<CPolarisJetHoleTest>()},
                  {"RowCross", Maker<CRowCrossJetHoleTest>()},
                  {"TwoBit", Maker<CTwoBitJetHoleTest>()},
                  {"WCV", Maker<CWCVJetHoleTest>()}};
    for (const Case& c : cases) {
        const Layout& l = c.layout;
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(l.colorNo) + "x" +
                     std::to_string(l.groups) + " white " + std::to_string(l.white) + "/" +
                     std::to_string(l.whitePos) + " bits " + std::to_string(l.bits));
        CGlobalParam& p = Model(l.model);
        p.ColorNo = l.colorNo;
        p.GroupNo = l.groups;
        p.WhiteColorNo = l.white;
        p.WhiteHeadVerPos = l.whitePos;
        p.HeadLevelList.assign(static_cast<std::size_t>(l.colorNo * l.groups), 0);
        for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h)
            if (!l.levels.empty()) p.HeadLevelList[h] = l.levels[h % l.levels.size()];
        task.m_nBitsPerDot = l.bits;
        task.m_nBytesPerRow = 650;
        std::unique_ptr<CTestPrintBase> t(makers.at(c.cls)(&host, &task, &glyphs));
        EXPECT_EQ(t->m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        EXPECT_EQ(task.m_bBoardGen3, 0);
        for (int pass = 0; pass < c.passes; ++pass)
            EXPECT_EQ(t->GetPassStep(pass), c.feeds[static_cast<std::size_t>(pass)])
                << "pass " << pass;
        EXPECT_EQ(t->RefusalReason().empty(), c.passes > 0);
    }
}

TEST_F(NozzleChecksTest, WhiteRowBlockIsTheWorkedOne) {
    // H 512, scale 1: d 80, g 4, e 320, s 120.
    Model("KM512_UVUSB.ini");
    CxWhiteHeadJetHoleTest& t = Build<CxWhiteHeadJetHoleTest>();
    const int w = t.m_nLabelGlyphW;
    ASSERT_EQ(t.m_nLabelGlyphH, 32);
    EXPECT_EQ(t.BlockSize(), 652);
    EXPECT_EQ(t.BlockPitch(), 772);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        DrawPass(t, pass);
        const std::set<Dot> dots = InkedDots(t.Channel(2));
        // Channel 2 at x = 1544: nozzle 0 dashes over 1796 .. 1875, nozzle 3
        // over 1544 .. 1623, the solid block 1876 .. 2195, the label from
        // 1876 + 160 - 4w with its top at nozzle 256 - 16 = 240.
        EXPECT_TRUE(dots.count({pass, 0, 1796}));
        EXPECT_TRUE(dots.count({pass, 0, 1875}));
        EXPECT_FALSE(dots.count({pass, 0, 1795}));
        EXPECT_TRUE(dots.count({pass, 3, 1544}));
        EXPECT_FALSE(dots.count({pass, 3, 1624}));
        std::set<Dot> want = Dashes(pass, 512, 1544, 80, 4);
        want.merge(Solid(pass, 512, 1876, 2195));
        EXPECT_EQ(OutsideRows(dots, 240, 32), OutsideRows(want, 240, 32));
        // The label's bytes replace the block's from the byte holding its
        // first column; left of that byte the block stays.
        const int labelByte = (2036 - 4 * w) / 8 * 8;
        EXPECT_TRUE(dots.count({pass, 256, labelByte - 1}));
        std::set<Dot> inLabel;
        for (const Dot& d : dots)
            if (std::get<1>(d) >= 240 && std::get<1>(d) < 272 && std::get<2>(d) >= labelByte &&
                std::get<2>(d) < labelByte + 8 * w)
                inLabel.insert(d);
        EXPECT_FALSE(inLabel.empty());
        EXPECT_LT(inLabel.size(), 32u * 8u * static_cast<unsigned>(w) / 2);
    }
    DrawPass(t, 2);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
}

TEST_F(NozzleChecksTest, GreyBlockShowsThreeDotSizesOfEqualWidth) {
    CGlobalParam& p = Model("KyoceraKJ4A_CMYK.ini");  // a three-size head
    p.HeadLevelList = {0, 1, 0, 1, 0, 1, 0, 1};
    SetTask(p.CaliResolutionX, p.PrinterResolution, 2);
    CTwoBitJetHoleTest& t = Build<CTwoBitJetHoleTest>();
    // d = 160, g = 8: the grey block from x0 = 24 + 640 = 664; 4d / 3 = 213,
    // raised to 214: solid 664 .. 877, every first column 878 .. 1091, every
    // second column 1092 .. 1305.
    EXPECT_EQ(t.m_nDashLen, 160);
    DrawPass(t, 0);
    const std::set<Dot> dots = InkedDots(t.Channel(1));
    const int x = t.BlockPitch();
    const int n = 10;  // outside the label
    for (int col = 664; col <= 877; ++col) EXPECT_TRUE(dots.count({0, n, x + col})) << col;
    for (int col = 878; col <= 1091; ++col)
        EXPECT_EQ(dots.count({0, n, x + col}), col % 2 == 0 ? 1u : 0u) << col;
    for (int col = 1092; col <= 1305; ++col)
        EXPECT_EQ(dots.count({0, n, x + col}), col % 2 == 1 ? 1u : 0u) << col;
    EXPECT_FALSE(dots.count({0, n, x + 1306}));
    // Nozzle n's dash: column 3 - n % 4 (n = 10: column 1 from 168).
    EXPECT_TRUE(dots.count({0, n, x + 168}));
    EXPECT_FALSE(dots.count({0, n, x + 0}));
}

TEST_F(NozzleChecksTest, RowCrossLeavesTwoWhiteChannelsOut) {
    CGlobalParam& p = Model("KM1024i_8C.ini");  // two white channels beside
    CRowCrossJetHoleTest& t = Build<CRowCrossJetHoleTest>();
    DrawPass(t, 1);
    EXPECT_FALSE(InkedDots(t.Channel(5)).empty());
    EXPECT_TRUE(InkedDots(t.Channel(6)).empty());
    EXPECT_TRUE(InkedDots(t.Channel(7)).empty());
    // H = 382: nozzles 380 and 381 print in dash columns 3 and 2.
    p.HeadHoleNo = 382;
    CRowCrossJetHoleTest& u = Build<CRowCrossJetHoleTest>();
    DrawPass(u, 0);
    const std::set<Dot> dots = InkedDots(u.Channel(0));
    EXPECT_TRUE(dots.count({0, 380, 3 * 84}));
    EXPECT_TRUE(dots.count({0, 381, 2 * 84}));
    EXPECT_FALSE(dots.count({0, 381, 3 * 84}));
}

// White heads that print in other rows (on a head level of their own) share
// the first colour blocks' columns; on the colour heads' level they would
// print over those blocks, and stand after the colour blocks instead.
TEST_F(NozzleChecksTest, WcvPutsWhiteUnderTheFirstColourBlocks) {
    CGlobalParam& p = Model("KM1024i_8C.ini");  // six colours, two white, two groups
    {
        // Every head on level 0: the white blocks after the colour ones.
        CWCVJetHoleTest& t = Build<CWCVJetHoleTest>();
        EXPECT_EQ(t.BlockPitch(), 526);
        EXPECT_EQ(t.BlockXOf(2, 1), 5 * 526);
        EXPECT_EQ(t.BlockXOf(6, 0), 12 * 526);
        EXPECT_EQ(t.BlockXOf(7, 1), 15 * 526);
        EXPECT_EQ(task.m_nBytesPerRow, t.RowBytesOf(16, 10));
        DrawPass(t, 0);
        const std::set<Dot> dots = InkedDots(t.Channel(7));
        const int x = 15 * 526;
        // Solid block of e = 240 columns from x + 3g + 4d = x + 246.
        const int H = 1024;
        std::set<Dot> want = Dashes(1, H, x, 60, 2);
        want.merge(Solid(1, H, x + 246, x + 485));
        const int labelTop = H / 2 - 16;
        std::set<Dot> got;
        for (const Dot& d : OutsideRows(dots, labelTop, 32))
            if (std::get<0>(d) == 1) got.insert(d);
        EXPECT_EQ(got, OutsideRows(want, labelTop, 32));
    }
    // Heads 12 .. 15 (channels 6 and 7) on a level of their own: under the
    // first colour blocks, in a job as wide as the colour blocks.
    for (std::size_t h = 12; h < 16; ++h) p.HeadLevelList[h] = 1;
    p.InvalidateLookupCaches();
    CWCVJetHoleTest& t = Build<CWCVJetHoleTest>();
    EXPECT_EQ(t.BlockXOf(2, 1), 5 * 526);
    EXPECT_EQ(t.BlockXOf(6, 0), 0);
    EXPECT_EQ(t.BlockXOf(7, 1), 3 * 526);
    EXPECT_EQ(task.m_nBytesPerRow, t.RowBytesOf(12, 10));
}

TEST_F(NozzleChecksTest, EightColourBlockHasNoSolidPartAndTheLabelAfterTheDashes) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.IsDebug = 0;
    CEightColorJetHoleTest& t = Build<CEightColorJetHoleTest>();
    const int w = t.m_nLabelGlyphW;
    const int s = static_cast<int>(9.6 * w);
    EXPECT_EQ(t.m_nChannelGap, s);
    EXPECT_EQ(t.BlockSize(), 326);
    // 16 heads on level 0, two groups per level.
    const int width = 16 * 326 + 15 * s + 50 + 2 * (326 + s) + static_cast<int>(12.0 * w);
    EXPECT_EQ(task.m_nBytesPerRow, width / 8 + 10);
    DrawPass(t, 0);
    const int H = 1024, labelTop = H / 2 - 16;
    for (int c : {0, 6}) {
        SCOPED_TRACE(c);
        const std::set<Dot> dots = InkedDots(t.Channel(c));
        std::set<Dot> want;
        for (int k = 0; k < 2; ++k) want.merge(Dashes(k, H, (2 * c + k) * (326 + s), 80, 2));
        EXPECT_EQ(OutsideRows(dots, labelTop, 32), OutsideRows(want, labelTop, 32));
        // The label right of the dashes: ink in its rows beyond column x + 326.
        bool label = false;
        for (const Dot& d : dots)
            label |= std::get<1>(d) >= labelTop && std::get<2>(d) >= 2 * c * (326 + s) + 326 &&
                     std::get<2>(d) < 2 * c * (326 + s) + 326 + 8 * w;
        EXPECT_TRUE(label);
    }
}

TEST_F(NozzleChecksTest, EightColourDebugBlockCarriesCrossMarksOnBothHeads) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.IsDebug = 1;
    CEightColorJetHoleTest& t = Build<CEightColorJetHoleTest>();
    // d 60, g 2, e 240, s 80: u 486, pitch 566; a = 50, first centre 30,
    // spacing (1024 - 60) / 4 = 241.
    EXPECT_EQ(t.BlockPitch(), 566);
    EXPECT_EQ(t.m_nCrossFirst, 30);
    EXPECT_EQ(t.m_nCrossSpacing, 241);
    DrawPass(t, 0);
    // Channel 3 group 1 at x = 7 x 566 = 3962; marks from x + 5g + 4d + e - 1
    // = 4451, 50 wide: centre line on nozzle 30 + 241 i, centre column 4475.
    const std::set<Dot> dots = InkedDots(t.Channel(3));
    for (int i = 0; i < 5; ++i) {
        const int y = 30 + 241 * i;
        EXPECT_TRUE(dots.count({1, y, 4451})) << i;
        EXPECT_TRUE(dots.count({1, y, 4500})) << i;
        EXPECT_FALSE(dots.count({1, y, 4501})) << i;
        EXPECT_TRUE(dots.count({1, y - 25, 4475})) << i;
    }
    // The partner (channel 0, group 0) carries the same marks.
    const std::set<Dot> partner = InkedDots(t.Channel(0));
    EXPECT_TRUE(partner.count({0, 30, 4451}));
    EXPECT_TRUE(partner.count({0, 30 + 241 * 4, 4475}));
}

}  // namespace
