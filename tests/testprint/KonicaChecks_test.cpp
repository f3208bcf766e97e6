// The Konica nozzle and tilt checks: passes, widths and feeds by layout,
// and the dashes, blocks and lines they draw, worked out by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "KonicaFixture.h"
#include "TiltLabelRows.h"
#include "config/CGlobalParam.h"
#include "testprint/CKonicaJetHoleTest.h"
#include "testprint/CKonicaLeanCheck.h"
#include "testprint/TestPrintTexts.h"

namespace {

using KonicaChecksTest = TestPrintTest;

TEST_F(KonicaChecksTest, NozzleCheckPassesAndFeedsByLayout) {
    struct Case {
        int groups, level, passes;
        std::vector<int> feeds;  // in units: 2 = 2H + 40, 4 = 4H + 40, 0
    };
    const Case cases[] = {
        {2, 1, 2, {2, 0}},
        {4, 1, 4, {2, 4, 2, 0}},
        {3, 2, 3, {2, 2, 0}},
        {6, 2, 6, {2, 4, 2, 4, 2, 0}},
        {4, 3, 4, {2, 2, 2, 0}},
        {8, 3, 8, {2, 4, 2, 4, 2, 4, 2, 0}},
        {2, 0, 2, {0, 0}},
        {4, 2, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups * 10 + c.level);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        SetLayout(p, c.groups, c.level);
        CKonicaJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        for (int pass = 0; pass < c.passes; ++pass) {
            const int unit = c.feeds[static_cast<std::size_t>(pass)];
            EXPECT_EQ(t.GetPassStep(pass), unit == 0 ? 0 : unit * 256 + 40) << pass;
        }
    }
}

TEST_F(KonicaChecksTest, NozzleCheckWidthByBlockColumns) {
    struct Case {
        int colorNo, white, whitePos, columns;
    };
    const Case cases[] = {{4, 0, 0, 4}, {5, 1, 0, 5}, {5, 1, 1, 4}, {7, 1, 0, 7}, {7, 1, 1, 6},
                          {8, 2, 0, 8}, {8, 2, 1, 6}, {10, 4, 1, 6}, {9, 0, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorNo * 100 + c.white * 10 + c.whitePos);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        p.ColorNo = c.colorNo;
        p.WhiteColorNo = c.white;
        p.WhiteHeadVerPos = c.whitePos;
        CKonicaJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
        // Per column 320 + 12 + 320 dots, 120 between columns.
        EXPECT_EQ(task.m_nBytesPerRow, (c.columns * 652 + (c.columns - 1) * 120) / 8 + 2);
    }
}

TEST_F(KonicaChecksTest, NozzleCheckPassShowsOneGroupOfEveryChannel) {
    Model("Polaris512_CMYK4G.ini");
    CKonicaJetHoleTest& t = Build<CKonicaJetHoleTest>();
    const int H = 256;
    const int labelFirst = H / 2 - t.m_nLabelGlyphH / 2;
    for (int pass : {1, 3}) {
        DrawPass(t, pass);
        for (int c : {0, 3}) {
            SCOPED_TRACE(pass * 10 + c);
            const int X = 772 * c;
            std::set<Dot> want;
            for (int n = 0; n < H; ++n) {
                const int column = 3 - n % 4;
                for (int x = 0; x < 80; ++x) want.emplace(pass, n, X + column * 84 + x);
                for (int x = X + 332; x <= X + 651; ++x) want.emplace(pass, n, x);
            }
            std::set<Dot> got;
            for (const Dot& d : InkedDots(t.Channel(c)))
                if (std::get<1>(d) < labelFirst || std::get<1>(d) >= labelFirst + t.m_nLabelGlyphH)
                    got.insert(d);
            std::erase_if(want, [&](const Dot& d) {
                return std::get<1>(d) >= labelFirst && std::get<1>(d) < labelFirst + t.m_nLabelGlyphH;
            });
            EXPECT_EQ(got, want) << DotDifference(got, want);
        }
    }
}

TEST_F(KonicaChecksTest, NozzleCheckGivesTheLeftOverNozzlesDashes) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    p.HeadHoleNo = 254;
    p.PostBlankHoleNo = 2;  // the head model keeps its 256 slots
    CKonicaJetHoleTest& t = Build<CKonicaJetHoleTest>();
    DrawPass(t, 0);
    const std::set<Dot> dots = InkedDots(t.Channel(0));
    EXPECT_TRUE(dots.count({0, 252, 3 * 84}));
    EXPECT_TRUE(dots.count({0, 253, 2 * 84}));
    EXPECT_FALSE(dots.count({0, 253, 3 * 84}));
    EXPECT_TRUE(dots.count({0, 253, 332}));
}

TEST_F(KonicaChecksTest, TiltCheckFeedsAndWidths) {
    struct Case {
        int groups, level, heads;
        int feeds[3];
        int bytesPerRow;  // ColorNo 4
    };
    const Case cases[] = {
        {4, 1, 512, {896, 512, 1024}, 650},
        {4, 1, 256, {448, 256, 512}, 650},
        {3, 2, 256, {256 - 64, 256, 256}, 800},
        {2, 0, 256, {512, 512, 512}, 800},
        {4, 3, 256, {1024, 1024, 1024}, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups * 10 + c.level);
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        SetLayout(p, c.groups, c.level);
        p.HeadHoleNo = c.heads;
        task.m_nBytesPerRow = 800;
        CKonicaLeanCheck t(&host, &task, 1.0, 0, &glyphs);
        t.PreparePrint();
        EXPECT_EQ(t.m_nPassNum, 3);
        for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(t.GetPassStep(pass), c.feeds[pass]) << pass;
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
    }
}

TEST_F(KonicaChecksTest, TiltLinesPerHeadWithMarksAndLabelsInTheThirdPass) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    p.NewTestPicNotUse = 1;
    CKonicaLeanCheck& bare = Build<CKonicaLeanCheck>();
    DrawPass(bare, 1);
    // Group pitch 8 + 200; channel c from 200 + c x 4 x 208.
    std::set<Dot> want;
    for (int g = 0; g < 4; ++g)
        for (int n = 0; n < 256; ++n) want.emplace(g, n, 200 + 2 * 832 + g * 208);
    EXPECT_EQ(InkedDots(bare.Channel(2)), want);

    p.NewTestPicNotUse = 0;
    CKonicaLeanCheck& marked = Build<CKonicaLeanCheck>();
    DrawPass(marked, 0);
    const std::set<Dot> dots = InkedDots(marked.Channel(0));
    // c = 6: bars at x - 24 .. x - 19 and x + 18 .. x + 23, and pairs from
    // x - 24 - 40 and x + 18 + 32 stepping by 2.
    const int x = 200 + 208;  // group 1
    for (int d : {0, -24, -19, 18, 23, -64, -63, -54, -53, 50, 51, 60, 61})
        EXPECT_TRUE(dots.count({1, 100, x + d})) << d;
    for (int d : {-25, -18, 17, 24, -65, -52, 49, 62, 1, -1})
        EXPECT_FALSE(dots.count({1, 100, x + d})) << d;
    // The labels stand in the rows the feed of one head laid past the
    // second lines, each within half the group pitch (208) of its line.
    DrawPass(marked, 2);
    const std::set<Dot> labels = InkedDots(marked.Channel(0));
    EXPECT_FALSE(labels.empty());
    EXPECT_EQ(DotsOverTheMarks(marked.Channel(0), labels, marked.GetPassStep(1)), 0);
    std::set<int> near;  // the lines with a label by them
    for (const Dot& d : labels) {
        const int x = std::get<2>(d);
        const int line = (x - 200 + 104) / 208;
        EXPECT_LT(std::abs(x - (200 + line * 208)), 208 / 2) << x;
        near.insert(line);
    }
    EXPECT_EQ(near, (std::set<int>{0, 1, 2, 3}));
}

// A model whose head levels and print orders disagree (four groups on two
// levels, print orders 0 to 3 where a level holds two groups) puts the
// nozzles of its level-1 heads past the band: the nozzle check is refused,
// and the message names what is wrong there, the head's level and print
// order, not a nozzle the head has as if it had not.
TEST_F(KonicaChecksTest, AHeadPastTheBandIsRefusedByItsLevelAndPrintOrder) {
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    for (std::size_t h = 0; h < p.HeadPrintInkOrder.size(); ++h)
        p.HeadPrintInkOrder[h] = static_cast<int>(h) % p.GroupNo;
    p.InvalidateLookupCaches();
    CKonicaJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
    const std::string refusal = t.FitJobToPattern();
    ASSERT_FALSE(refusal.empty());
    // Head group 2 of channel 0 on head level 1 with print order 2, its
    // nozzle 255 on band row -1 of 0 .. 1023; a level of GroupNo 4 over 2
    // levels holds 2 head groups with print orders 0 to 1.
    EXPECT_EQ(refusal, test_print_texts::Text(test_print_texts::kOffBandRow,
                                              {t.HeadName(0, 2), "2", "255", "-1", "1023", "4", "2", "2", "1"}));
    // With the print orders the levels take, the same check fits.
    SetLayout(p, 4, 1);
    CKonicaJetHoleTest fits(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(fits.FitJobToPattern(), "");
}

// A pattern that asks for a nozzle the head does not have is refused naming
// that nozzle and the head's nozzles.
TEST_F(KonicaChecksTest, ANozzleOffTheHeadIsRefusedWithTheHeadsNozzles) {
    struct PastTheHead : CTestPrintBase {
        PastTheHead(TestPrintHost* host, TaskItem* task, const GlyphSet* glyphs)
            : CTestPrintBase(host, task, 0, glyphs) {
            m_nPassNum = 1;
        }
        void DrawPassPattern(int, int c) override {
            Channel(c).DrawHorizontalLine(1, m_pParam->HeadHoleNo + 3, 0, 9);
        }
    };
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    SetLayout(p, 4, 1);
    PastTheHead t(&host, &task, &glyphs);
    EXPECT_EQ(t.FitJobToPattern(),
              test_print_texts::Text(test_print_texts::kOffNozzle,
                                     {t.HeadName(0, 1), "259", "255", "256"}));
}

}  // namespace
