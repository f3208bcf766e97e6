// The Konica vertical alignment and vertical correction: passes, widths and
// feeds by layout, the combs and blocks of the alignment and the marks of
// the correction vernier, against positions worked out by hand.

#include <gtest/gtest.h>

#include "KonicaFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKonicaVertCorrectTest.h"
#include "testprint/CKonicaVertTest.h"

namespace {

using KonicaVertTest = TestPrintTest;

TEST_F(KonicaVertTest, WidthsPassesAndVerticalErrorFlagByColours) {
    struct Case {
        int colorNo, white, whitePos;
        int vertBytes, correctPasses, correctBytes;
    };
    const Case cases[] = {
        {4, 0, 0, 600, 3, 650},  {5, 1, 0, 740, 4, 650},  {5, 1, 1, 740, 3, 650},
        {6, 0, 0, 900, 5, 650},  {7, 1, 0, 980, 6, 650},  {8, 0, 0, 1200, 7, 650},
        {8, 2, 1, 1200, 5, 650}, {8, 4, 1, 1200, 3, 650}, {10, 2, 0, 77, 5, 650},
        {12, 8, 0, 77, 3, 650},  {9, 0, 0, 77, 0, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorNo * 100 + c.white * 10 + c.whitePos);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        p.ColorNo = c.colorNo;
        p.WhiteColorNo = c.white;
        p.WhiteHeadVerPos = c.whitePos;
        task.m_nBytesPerRow = 77;
        task.m_bBoardGen3 = 1;
        CKonicaVertTest vert(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(vert.m_nPassNum, 2);
        EXPECT_EQ(task.m_nBytesPerRow, c.vertBytes);
        EXPECT_EQ(task.m_bBoardGen3, 0);
        task.m_nBytesPerRow = 77;
        CKonicaVertCorrectTest correct(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(correct.m_nPassNum, c.correctPasses);
        EXPECT_EQ(task.m_nBytesPerRow, c.correctBytes);
        EXPECT_EQ(task.m_bBoardGen3, 1);
    }
}

TEST_F(KonicaVertTest, CombsFallBetweenTheReferenceCombsAndTheSecondHeadsGetABlock) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    CKonicaVertTest& t = Build<CKonicaVertTest>();
    EXPECT_EQ(t.GetPassStep(0), 1024 + 10);
    EXPECT_EQ(t.GetPassStep(1), 1024);
    DrawPass(t, 0);
    // k = 400 - 150 = 250; combs of 10 lines on nozzles 5 + 13j, 401 wide;
    // labels from nozzle 135; the joining line on nozzle 13 + Lh + 135.
    const int Lh = t.m_nLabelGlyphH;
    const auto comb = [](std::set<Dot>& s, int g, int x) {
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i <= 400; ++i) s.emplace(g, 5 + 13 * j, x + i);
    };
    const auto withoutLabels = [&](const std::set<Dot>& dots) {
        std::set<Dot> out;
        for (const Dot& d : dots)
            if (std::get<1>(d) < 135 || std::get<1>(d) >= 135 + Lh) out.insert(d);
        return out;
    };
    for (int c : {0, 2}) {
        SCOPED_TRACE(c);
        std::set<Dot> want;
        if (c == 0)
            for (int i = 0; i < 4; ++i) comb(want, 0, 500 * i);
        else
            comb(want, 0, 250 * (2 * c - 1));
        for (int x = 0; x <= 150 + 7 * 250; ++x) want.emplace(0, 13 + Lh + 135, x);
        comb(want, 0, 1900 + 300 + 250 * c);             // block 2
        comb(want, 1, 1900 + 250 * (c + 4) + 600 + 150); // block 3, second heads
        const std::set<Dot> got = withoutLabels(InkedDots(t.Channel(c)));
        EXPECT_EQ(got, want) << DotDifference(got, want);
    }
    // With the heads of one level filling the groups (two groups, level 1)
    // there is no third block.
    SetLayout(p, 2, 1);
    CKonicaVertTest& two = Build<CKonicaVertTest>();
    DrawPass(two, 0);
    for (const Dot& d : InkedDots(two.Channel(1))) EXPECT_EQ(std::get<0>(d), 0);
}

TEST_F(KonicaVertTest, BlockPassDrawsBandRowsNarrowThenFull) {
    Model("Polaris512_CMYK4G.ini");
    CKonicaVertTest& t = Build<CKonicaVertTest>();
    DrawPass(t, 1);
    CDataTransfer& rows = t.Channel(1);
    // X1 = 1 x (800 + 200); level 1: rows 0..511 from 1050 to 1750, rows
    // 512..1023 from 1000 to 1799.
    for (int r : {0, 511}) {
        EXPECT_TRUE(Inked(rows, r, 1050));
        EXPECT_TRUE(Inked(rows, r, 1750));
        EXPECT_FALSE(Inked(rows, r, 1049));
        EXPECT_FALSE(Inked(rows, r, 1751));
    }
    for (int r : {512, 1023}) {
        EXPECT_TRUE(Inked(rows, r, 1000));
        EXPECT_TRUE(Inked(rows, r, 1799));
        EXPECT_FALSE(Inked(rows, r, 999));
        EXPECT_FALSE(Inked(rows, r, 1800));
    }
    EXPECT_EQ(rows.m_nBandRows, 1024);
}

TEST_F(KonicaVertTest, CorrectionMarksStepOneRowPerMarkBesideTheReference) {
    struct Case {
        int groups, level;
        int n, Lm, Bv, Sp, O, labelRow, step;
    };
    // Feed G x (5 Sp + O + Lh): halved for four groups with levels, doubled
    // for one group.
    const Case cases[] = {
        {4, 1, 10, 100, 20, 10, 40, 90, 4 * (90 + 32) / 2},
        {2, 1, 5, 50, 10, 10, 30, 160, 2 * (80 + 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        SetLayout(p, c.groups, c.level);
        CKonicaVertCorrectTest& t = Build<CKonicaVertCorrectTest>();
        EXPECT_EQ(t.m_Vernier.n, c.n);
        EXPECT_EQ(t.m_Vernier.Lm, c.Lm);
        EXPECT_EQ(t.m_Vernier.Bv, c.Bv);
        EXPECT_EQ(t.LabelRow(), c.labelRow);
        EXPECT_EQ(t.GetPassStep(0), c.step);
        EXPECT_EQ(t.GetPassStep(2), c.step);
        // Pass 1 tests role 2: its mark i from 240 i + Lm - Bv (pitch
        // 2 Lm - Bv + 60), rows R - 2 - 2 (j Sp + O) + n - i.
        DrawPass(t, 1);
        CDataTransfer& tested = t.Channel(2);
        CDataTransfer& ref = t.Channel(0);
        const int R = tested.m_nBandRows;
        const int pitch = 2 * c.Lm - c.Bv + 60;
        for (int i : {0, c.n, 2 * c.n}) {
            SCOPED_TRACE(i);
            const int xr = i * pitch;
            const int xt = xr + c.Lm - c.Bv;
            for (int j = 0; j < 5; ++j) {
                const int rr = R - 2 - 2 * (j * c.Sp + c.O);
                EXPECT_TRUE(Inked(ref, rr, xr));
                EXPECT_TRUE(Inked(ref, rr, xr + c.Lm));
                EXPECT_FALSE(Inked(ref, rr, xr + c.Lm + 1));
                EXPECT_TRUE(Inked(tested, rr + c.n - i, xt));
                EXPECT_TRUE(Inked(tested, rr + c.n - i, xt + c.Lm));
                EXPECT_FALSE(Inked(tested, rr + c.n - i, xt - 1));
                EXPECT_FALSE(Inked(tested, rr + c.n - i + 1, xt));
            }
        }
        // At the middle the tested lines continue the reference lines on
        // the same rows over Bv + 1 columns.
        EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
        EXPECT_TRUE(InkedDots(t.Channel(3)).empty());
    }
}

TEST_F(KonicaVertTest, CorrectionTestsChannelFourInPassThree) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    EXPECT_EQ(p.ColorNo, 4);
    CKonicaVertCorrectTest t(&host, &task, 1.0, 0, &glyphs);
    t.PreparePrint();
    EXPECT_EQ(t.TestedChannel(0), 1);
    EXPECT_EQ(t.TestedChannel(2), 3);
    EXPECT_EQ(t.TestedChannel(3), 4);  // a channel number, not a role
    EXPECT_EQ(t.TestedChannel(6), 7);
    EXPECT_EQ(t.TestedChannel(7), -1);
}

}  // namespace
