// The Konica quick horizontal and bidirectional tests: passes, widths and
// feeds by layout, and the bars and lines they draw, worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>

#include "KonicaFixture.h"
#include "LayoutSupport.h"
#include "config/CGlobalParam.h"
#include "testprint/CKonicaHoriSmartTest.h"
#include "testprint/CKonicaTestBidiEffect.h"
#include "testprint/CKonicaTestHori.h"

namespace {

using KonicaQuickTest = TestPrintTest;

TEST_F(KonicaQuickTest, QuickPassesAndFeedsByLayout) {
    struct Case {
        int groups, level, passes;
        std::vector<int> feeds;  // of passes 0, 1, ...
    };
    // H = 256.
    const Case cases[] = {
        {4, 1, 10, {0, 512, 0, 512, 0, 512, 0, 512, 0, 0, 1024}},
        {2, 1, 6, {0, 256, 0, 256, 0, 0, 512}},
        {3, 2, 8, {0, 256, 0, 256, 0, 512, 0, 0, 768}},
        {6, 2, 16, {0, 512, 0, 512, 0, 512, 0, 512, 0, 512, 0, 512, 0, 512, 0, 512, 1536}},
        {2, 0, 4, {512, 512, 512, 512}},
        {1, 0, 10, {256, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups * 10 + c.level);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        SetLayout(p, c.groups, c.level);
        CKonicaHoriSmartTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, 500);
        EXPECT_TRUE(t.RefusalReason().empty());
        for (std::size_t i = 0; i < c.feeds.size(); ++i)
            EXPECT_EQ(t.GetPassStep(static_cast<int>(i)), c.feeds[i]) << i;
    }
}

TEST_F(KonicaQuickTest, QuickBarsTakeOneHeadsShareOfTheChannelsRows) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    CKonicaHoriSmartTest& t = Build<CKonicaHoriSmartTest>();
    // N = 1024 divided by 4 x 2: low bar rows 0 .. 341 + 51 -> nozzles 0 ..
    // 49; high bar rows 682 - 51 .. 1023 -> 78 .. 127; 601 columns at c x 700.
    DrawPass(t, 1);
    std::set<Dot> want;
    for (int n = 78; n <= 127; ++n)
        for (int x = 1400; x <= 2000; ++x) want.emplace(0, n, x);
    EXPECT_EQ(InkedDots(t.Channel(2)), want);
    DrawPass(t, 8);
    want.clear();
    for (int n = 0; n <= 49; ++n)
        for (int x = 2100; x <= 2700; ++x) want.emplace(3, n, x);
    EXPECT_EQ(InkedDots(t.Channel(3)), want);
    // Pass 4: only channel 0's label bars (rows 256 .. 768 -> 32 .. 96).
    DrawPass(t, 4);
    const std::set<Dot> zero = InkedDots(t.Channel(0));
    EXPECT_TRUE(zero.count({0, 32, 0}) && zero.count({0, 96, 3 * 700 + 600}));
    EXPECT_FALSE(zero.count({0, 31, 0}) || zero.count({0, 97, 0}));
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());

    // More levels than groups: the bars have no rows; the pattern refuses.
    SetLayout(p, 2, 1);
    p.HeadLevelList.assign(8, 0);
    p.HeadLevelList[1] = 2;
    p.HeadLevelList[2] = 1;
    CKonicaHoriSmartTest refused(&host, &task, 1.0, 0, &glyphs);
    EXPECT_FALSE(refused.RefusalReason().empty());
}

TEST_F(KonicaQuickTest, QuickWithWhiteHeadsApartLabelsTheColoursOnly) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    p.ColorNo = 8;
    p.WhiteColorNo = 4;
    p.WhiteHeadVerPos = 1;
    SetLayout(p, 4, 1);
    CKonicaHoriSmartTest t(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(t.m_nLabelBars, 4);
    EXPECT_EQ(task.m_nBytesPerRow, 900);
}

TEST_F(KonicaQuickTest, BidiPassesWidthsAndFeeds) {
    struct Case {
        int groups, level, passes, bytesPerRow;
        std::vector<int> fed;
        int feed;
    };
    // Width ((heads - 1) x 240 + 200) / 8 + 40 with heads = G x 4.
    const Case cases[] = {
        {4, 1, 11, (15 * 240 + 200) / 8 + 40, {5}, 512},
        {2, 1, 11, (7 * 240 + 200) / 8 + 40, {5}, 256},
        {3, 2, 15, (11 * 240 + 200) / 8 + 40, {5, 9}, 256},
        {6, 2, 15, (23 * 240 + 200) / 8 + 40, {5, 9}, 512},
        {2, 0, 11, (7 * 240 + 200) / 8 + 40, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups * 10 + c.level);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        SetLayout(p, c.groups, c.level);
        CKonicaTestBidiEffect t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        for (int pass = 0; pass < 16; ++pass) {
            const bool fed = std::find(c.fed.begin(), c.fed.end(), pass) != c.fed.end();
            EXPECT_EQ(t.GetPassStep(pass), fed ? c.feed : 0) << pass;
        }
    }
}

// A marked line at x over nozzles a..b: x and marks d wide at -5d and +4d.
void Marked(std::set<Dot>& s, int g, int x, int a, int b, int d, int step = 1) {
    for (int n = a; n <= b; ++n) {
        s.emplace(g, n, x);
        for (int i = 0; i < d; i += step) {
            s.emplace(g, n, x - 5 * d + i);
            s.emplace(g, n, x + 4 * d + i);
        }
    }
}

TEST_F(KonicaQuickTest, BidiRulerAndPairsOfLinesOverTheirBands) {
    Model("Polaris512_CMYK4G.ini");
    CKonicaTestBidiEffect& t = Build<CKonicaTestBidiEffect>();
    // Ruler: 16 heads at i x 240 + 200 over nozzles 0 .. 255 of group 0.
    DrawPass(t, 0);
    std::set<Dot> want;
    for (int i = 0; i < 16; ++i) Marked(want, 0, 240 * i + 200, 0, 255, 10);
    EXPECT_EQ(InkedDots(t.Channel(0)), want);
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
    // Pass 6: pair lower k 1 = groups 2 and 3 over bands A 14-64 and B
    // 78-178, channel 1 at (1 x 4 + g) x 240 + 200.
    DrawPass(t, 6);
    want.clear();
    for (int g : {2, 3}) {
        Marked(want, g, (4 + g) * 240 + 200, 14, 64, 10);
        Marked(want, g, (4 + g) * 240 + 200, 78, 178, 10);
    }
    EXPECT_EQ(InkedDots(t.Channel(1)), want) << DotDifference(InkedDots(t.Channel(1)), want);
    // Pass 3: pair upper k 0 over bands B and C 192-242.
    DrawPass(t, 3);
    want.clear();
    for (int g : {0, 1}) {
        Marked(want, g, g * 240 + 200, 78, 178, 10);
        Marked(want, g, g * 240 + 200, 192, 242, 10);
    }
    EXPECT_EQ(InkedDots(t.Channel(0)), want);
    // Labels (pass 10) all go into group 0, from nozzle 256 - Lh - 5.
    DrawPass(t, 10);
    for (const Dot& d : InkedDots(t.Channel(2))) {
        EXPECT_EQ(std::get<0>(d), 0);
        EXPECT_GE(std::get<1>(d), 256 - t.m_nLabelGlyphH - 5);
    }
    EXPECT_FALSE(InkedDots(t.Channel(2)).empty());
}

TEST_F(KonicaQuickTest, BidiColourWhiteColourRowPutsTheWhiteLinesAfterTheColours) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    p.PrintHeadRowCWCMode = 1;
    p.WhiteColorNo = 1;  // channel 3 is white, heads in the colours' row
    p.WhiteHeadVerPos = 0;
    task.m_nBitsPerDot = 2;
    CKonicaTestBidiEffect& t = Build<CKonicaTestBidiEffect>();
    // heads = 4 x 3 + 2.
    EXPECT_EQ(task.m_nBytesPerRow, (13 * 240 + 200) / 8 + 40);
    EXPECT_EQ(t.m_Lines.markStep, 2);
    DrawPass(t, 6);  // pair lower k 1: groups 2 and 3
    std::set<Dot> want;
    for (int g : {2, 3}) {
        const int x = ((4 - 2) * 3 + 2 * 3 + g - 2) * 240 + 200;
        Marked(want, g, x, 14, 64, 10, 2);
        Marked(want, g, x, 78, 178, 10, 2);
    }
    // With 2 bits per dot a dot inks a pair of columns: the lines hold at
    // least these columns.
    const std::set<Dot> got = InkedDots(t.Channel(3));
    EXPECT_TRUE(std::includes(got.begin(), got.end(), want.begin(), want.end()))
        << DotDifference(got, want);
    // Pass 2: the white channel draws nothing for groups 0 and 1.
    DrawPass(t, 2);
    EXPECT_TRUE(InkedDots(t.Channel(3)).empty());
}

// On the levelled layouts, with the white heads apart from the colour rows
// or in a colour-white-colour row, each test says which channels it inks,
// and inks those and no others: drawn pass by pass over one another.
TEST_F(KonicaQuickTest, QuickAndBidiSayWhichChannelsTheyInkOnLevelledLayouts) {
    struct Case {
        int colours, whites, whitePos, groups, level, cwc;
    };
    const Case cases[] = {
        {8, 4, 1, 4, 1, 0}, {8, 2, 1, 4, 1, 0}, {8, 4, 0, 4, 1, 0}, {8, 2, 1, 2, 1, 0},
        {6, 2, 1, 4, 1, 0}, {5, 1, 1, 2, 1, 0}, {6, 2, 0, 2, 1, 1}, {6, 2, 1, 4, 1, 1},
        {5, 1, 0, 3, 2, 1},
    };
    // Whether any nozzle row of the channel's heads holds a dot.
    const auto anyInk = [](CDataTransfer& ch) {
        for (const auto& head : ch.m_pHeads)
            for (int r : head.m_pNozzleRow) {
                if (r < 0 || r >= ch.m_nBandRows) continue;
                const unsigned char* row = ch.m_ppRows[r];
                if (std::any_of(row, row + ch.m_nRowBytes, [](unsigned char b) { return b != 0; }))
                    return true;
            }
        return false;
    };
    const auto check = [&](CTestPrintBase& t, const char* name) {
        SCOPED_TRACE(name);
        for (int c = 0; c < static_cast<int>(t.m_pTransfers.size()); ++c) t.Channel(c).ClearRows();
        for (int pass = 0; pass < t.m_nPassNum; ++pass)
            for (int c = 0; c < static_cast<int>(t.m_pTransfers.size()); ++c)
                t.DrawPassPattern(pass, c);
        for (int c = 0; c < static_cast<int>(t.m_pTransfers.size()); ++c)
            EXPECT_EQ(t.PrintsChannel(c), anyInk(t.Channel(c))) << "channel " << c;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " channels, " + std::to_string(c.whites) +
                     " whites at " + std::to_string(c.whitePos) + ", " + std::to_string(c.groups) +
                     " groups at level " + std::to_string(c.level) + ", CWC " +
                     std::to_string(c.cwc));
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        GrowHeads(p, c.colours, c.groups);
        p.OutputBitWidth = 32;  // a data bit for each of up to 32 heads
        SetHeadLevels(p, c.level + 1);
        p.WhiteColorNo = c.whites;
        p.WhiteHeadVerPos = c.whitePos;
        p.PrintHeadRowCWCMode = c.cwc;
        task.m_nPlanes = p.ColorNo;
        check(Build<CKonicaHoriSmartTest>(), "quick");
        check(Build<CKonicaTestBidiEffect>(), "bidirectional");
        check(Build<CKonicaTestHori>(), "vernier");
        objects.clear();
    }
}

}  // namespace
