// The Konica horizontal alignment: passes, feeds and widths by layout, and
// the ticks, marks, numbers and labels of its reference and compared
// scales, against positions worked out by hand.

#include <gtest/gtest.h>

#include <cstring>

#include "KonicaFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKonicaTestHori.h"

namespace {

using KonicaHoriTest = TestPrintTest;



TEST_F(KonicaHoriTest, PassesAndFeedsByLayout) {
    struct Case {
        int groups, level, passes;
        std::vector<int> fed;  // passes whose feed is H x G / (level + 1)
    };
    const Case cases[] = {
        {4, 1, 26, {3, 7, 11, 15, 17, 19, 21, 23, 25}},
        {2, 1, 16, {3, 7, 9, 13}},
        {6, 2, 36, {3, 7, 11, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}},
        {3, 2, 20, {3, 7, 9, 11, 13, 15, 17, 19}},
        {2, 0, 16, {}},
        {4, 3, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.groups) + "/" + std::to_string(c.level));
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        SetLayout(p, c.groups, c.level);
        CKonicaTestHori t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        const int S = 256 * c.groups / (c.level + 1);
        for (int pass = 0; pass < 40; ++pass) {
            const bool fed = std::find(c.fed.begin(), c.fed.end(), pass) != c.fed.end();
            EXPECT_EQ(t.GetPassStep(pass), fed ? S : 0) << pass;
        }
        EXPECT_EQ(task.m_bBoardGen3, 0);
    }
}

TEST_F(KonicaHoriTest, WidthCountsTheScaleColumnsOfTheColours) {
    struct Case {
        int colorNo, white, whitePos;
        double scale;
        int bytesPerRow;
    };
    // u columns: ((u - 1) x 200s + u x (19 x 50s + 18 x 120s) + 2 x 20s) / 8 + 2.
    const Case cases[] = {
        {4, 0, 0, 1.0, (200 + 2 * 3110 + 40) / 8 + 2},
        {5, 1, 0, 1.0, (400 + 3 * 3110 + 40) / 8 + 2},
        {5, 1, 1, 1.0, (200 + 2 * 3110 + 40) / 8 + 2},
        {7, 1, 0, 1.0, (600 + 4 * 3110 + 40) / 8 + 2},
        {8, 2, 1, 1.0, (400 + 3 * 3110 + 40) / 8 + 2},  // colours / 2
        {10, 2, 0, 1.0, (1200 + 7 * 3110 + 40) / 8 + 2},
        // Scale 1.5: 300, 75 and 180 per length, 30 for the margin.
        {4, 0, 0, 1.5, (300 + 2 * (19 * 75 + 18 * 180) + 60) / 8 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorNo);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        p.ColorNo = c.colorNo;
        p.WhiteColorNo = c.white;
        p.WhiteHeadVerPos = c.whitePos;
        CKonicaTestHori t(&host, &task, c.scale, 0, &glyphs);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
    }
}

// Dots of a tick box of a scale at xi with W = 50 and marks d = 10 over the
// nozzles a..b of group g: the two sides, the centre mark (W/2 - d .. W/2 +
// d - 1) and the two side marks (d/2 wide, 1.5d before and W + d after).
void AddTick(std::set<Dot>& dots, int g, int xi, int a, int b) {
    for (int n = a; n <= b; ++n) {
        for (int x : {xi, xi + 50}) dots.emplace(g, n, x);
        for (int x = xi + 15; x <= xi + 34; ++x) dots.emplace(g, n, x);
        for (int k = 0; k < 5; ++k) {
            dots.emplace(g, n, xi - 15 + k);
            dots.emplace(g, n, xi + 60 + k);
        }
    }
}

std::set<Dot> Below(const std::set<Dot>& dots, int lastNozzle) {
    std::set<Dot> out;
    for (const Dot& d : dots)
        if (std::get<1>(d) <= lastNozzle) out.insert(d);
    return out;
}

TEST_F(KonicaHoriTest, ReferenceRowTicksNumbersAndLabels) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    p.HoriTestType = 0;
    CKonicaTestHori& t = Build<CKonicaTestHori>();
    DrawPass(t, 0);
    // Columns 0 and 1 of a four-colour layout at 20 and 20 + 200 + 18 x 120.
    std::set<Dot> want;
    for (int x0 : {20, 2380})
        for (int i = 0; i <= 18; ++i) AddTick(want, 0, x0 + 120 * i, 36, 84);
    const std::set<Dot> dots = InkedDots(t.Channel(0));
    EXPECT_EQ(Below(dots, 96), want) << DotDifference(Below(dots, 96), want);
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;

    // The numbers under the ticks (row 96 + 5) and the label under the
    // middle tick: 20 + 1080 + 35 - 20 - 4 x Lw, the label (role 1, 0) in
    // column 1. A glyph's first row takes its box's top nozzle.
    CDataTransfer& rows = t.Channel(0);
    const auto bytesAt = [&](int n, int x) {
        const int r = rows.m_pHeads[0].m_pNozzleRow[static_cast<std::size_t>(n)];
        return rows.m_ppRows[r] + (x + 8 * rows.m_nImageStart) / 8;
    };
    const int W = t.m_nLabelGlyphW, H = t.m_nLabelGlyphH;
    auto label = t.ReadColourLabelGlyph(1, 0, 2);
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(std::memcmp(bytesAt(101 + H - 1 - y, 2380 + 1095 - 4 * W), label.get() + y * W, W),
                  0)
            << y;
    // Tick 0 is numbered +9, tick 18 -9, each centred on xi + 25.
    const int Dw = t.m_nNumberGlyphW, Dh = t.m_nNumberGlyphH;
    auto plus9 = t.ReadDigitGlyph(true, 9);
    auto minus9 = t.ReadDigitGlyph(false, 9);
    for (int y = 0; y < Dh; ++y) {
        const int n = 101 + Dh - 1 - y;
        EXPECT_EQ(std::memcmp(bytesAt(n, 20 + 25 - 4 * Dw), plus9.get() + y * Dw, Dw), 0);
        EXPECT_EQ(std::memcmp(bytesAt(n, 20 + 18 * 120 + 25 - 4 * Dw), minus9.get() + y * Dw, Dw), 0);
    }
}

TEST_F(KonicaHoriTest, ComparedScalesShiftByTheVernierUnitPerTick) {
    struct Case {
        int hoTestType, unit;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 1}}) {
        SCOPED_TRACE(c.unit);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        p.HoriTestType = c.hoTestType;
        p.NewTestPicNotUse = 1;  // bare ticks
        CKonicaTestHori& t = Build<CKonicaTestHori>();
        EXPECT_EQ(t.m_Vernier.nMarkWidth, 0);
        // Pass 2, set A lower scales of group 0: the reference head draws
        // none; channel 1 draws column 1 on nozzles 24..48 with its bottom
        // line on nozzle 24.
        DrawPass(t, 2);
        EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
        std::set<Dot> want;
        for (int i = 0; i <= 18; ++i) {
            const int xi = 2380 + 120 * i + (9 - i) * c.unit;
            for (int n = 24; n <= 48; ++n) {
                want.emplace(0, n, xi);
                want.emplace(0, n, xi + 50);
            }
            for (int x = xi; x <= xi + 50; ++x) want.emplace(0, 24, x);
        }
        EXPECT_EQ(InkedDots(t.Channel(1)), want) << DotDifference(InkedDots(t.Channel(1)), want);
        // Tick 9 meets the reference tick 9 at 1080 columns from tick 0.
        EXPECT_TRUE(want.count({0, 30, 2380 + 1080}));
        EXPECT_TRUE(InkedDots(t.Channel(2)).empty());

        // Pass 3, set A upper scales: the reference head's own, in column 0,
        // with its line on nozzle 96; group 0 only.
        DrawPass(t, 3);
        const std::set<Dot> upper = InkedDots(t.Channel(0));
        EXPECT_TRUE(upper.count({0, 72, 20 + 9 * c.unit}));
        EXPECT_TRUE(upper.count({0, 96, 20 + 120 * 18 + 50 - 9 * c.unit}));
        EXPECT_FALSE(upper.count({0, 71, 20 + 9 * c.unit}));
        // Pass 6, set B lower: channels 2 and 3 in columns 0 and 1.
        DrawPass(t, 6);
        EXPECT_TRUE(InkedDots(t.Channel(2)).count({0, 24, 20 + 9 * c.unit}));
        EXPECT_TRUE(InkedDots(t.Channel(3)).count({0, 24, 2380 + 9 * c.unit}));
        EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
        // Pass 10, set A lower of group 1: the reference colour's second head.
        DrawPass(t, 10);
        EXPECT_TRUE(InkedDots(t.Channel(0)).count({1, 24, 20 + 9 * c.unit}));
    }
}

TEST_F(KonicaHoriTest, ScalesOfAHeadOutsideTheRowTableAreSkippedButLabelled) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    p.HeadHoleNo = 200;
    p.PostBlankHoleNo = 56;  // the head model keeps its 256 slots
    CKonicaTestHori& t = Build<CKonicaTestHori>();
    EXPECT_FALSE(t.m_Vernier.bRowsSet);
    DrawPass(t, 2);
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
    DrawPass(t, 0);
    // Only the labels (nozzle 0 + 5 onward) of the reference row.
    const std::set<Dot> dots = InkedDots(t.Channel(0));
    EXPECT_FALSE(dots.empty());
    for (const Dot& d : dots) EXPECT_GE(std::get<1>(d), 5);
}

}  // namespace
