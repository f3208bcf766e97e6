// The VerOffset horizontal (vernier) and bidirectional tests: passes,
// widths, feeds and the scales and lines drawn, worked out by hand on the
// offset sample model (8 channels, 2 x 1024 nozzles, channels 6 and 7
// offset and white).

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CVerOffsetTestBidiEffect.h"
#include "testprint/CVerOffsetTestHori.h"

namespace {

using VerOffsetAlignmentTest = TestPrintTest;

void AddMarkedLine(std::set<Dot>& dots, int g, int first, int last, int x, int T) {
    for (int n = first; n <= last; ++n) {
        dots.emplace(g, n, x);
        for (int m = 0; m < T; ++m) {
            dots.emplace(g, n, x - 5 * T + m);
            dots.emplace(g, n, x + 4 * T + m);
        }
    }
}

TEST_F(VerOffsetAlignmentTest, HorizontalPassesWidthsAndFeeds) {
    struct Case {
        int colorNo, groups, passes, bytes;
    };
    // The row holds a scale column (50 + k x 3100) for every channel of the
    // longer list: six columns 18650 dots (2332 bytes), four 12450 (1557),
    // five 15550 (1944), wider than 1600, 1200, 800 or the factory's.
    const Case cases[] = {{8, 2, 14, 2332}, {6, 1, 8, 2332}, {4, 3, 24, 1557},
                          {4, 4, 16, 1557}, {5, 2, 18, 1944}, {7, 2, 18, 2332}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorNo * 10 + c.groups);
        CGlobalParam& p = Model(kVerOffsetModel);
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        task.m_nBytesPerRow = 333;
        CVerOffsetTestHori t(&host, &task, 1.0, 0, &glyphs);
        t.PreparePrint();
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytes < 0 ? 333 : c.bytes);
        const int GH = c.groups * 1024;
        for (int pass = 0; pass < 18; ++pass) {
            int want = 0;
            if (c.colorNo == 5 || c.colorNo == 7) {
                if (pass == 1) want = GH;
                if (pass == 5 || pass == 9 || pass == 13 || pass == 17)
                    want = (96 + t.m_nLabelGlyphH) * c.groups;
            } else {
                if (pass == 3 || pass == 7 || pass == 9) want = GH;
                if (pass == 11) want = 512;
            }
            EXPECT_EQ(t.GetPassStep(pass), want) << pass;
        }
    }
}

TEST_F(VerOffsetAlignmentTest, HorizontalReferencesAndScalesMeetAtTheMiddleTick) {
    Model(kVerOffsetModel);
    CVerOffsetTestHori& t = Build<CVerOffsetTestHori>();
    // P = 140, tick width 60, X0 = 50, Sw = 20 x 140 + 300 = 3100.
    DrawPass(t, 0);
    const std::set<Dot> refs = InkedDots(t.Channel(0));
    for (int column = 0; column < 4; ++column)
        for (int i : {0, 5, 10, 20}) {
            const int c = 50 + 3100 * column + 140 * i;
            EXPECT_TRUE(refs.count({0, 36, c}) && refs.count({0, 84, c + 60})) << column << " " << i;
            EXPECT_FALSE(refs.count({0, 35, c}) || refs.count({0, 85, c}));
        }
    for (int c = 1; c < 8; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
    // Channel 2's lower scale in scale column 2: tick i shifted by (10 - i)
    // x 10, so tick 10 stands on the reference's tick 10.
    DrawPass(t, 2);
    const std::set<Dot> two = InkedDots(t.Channel(2));
    const int X = 50 + 2 * 3100;
    EXPECT_TRUE(two.count({0, 30, X + 1400}) && two.count({0, 30, X + 1460}));
    EXPECT_TRUE(two.count({0, 30, X + 100}));   // tick 0 ten units right
    EXPECT_FALSE(two.count({0, 30, X}));
    EXPECT_TRUE(two.count({0, 30, X + 2800 - 100}));  // tick 20 ten units left
    EXPECT_TRUE(two.count({0, 24, X + 1430}));  // the lower bar
    EXPECT_FALSE(two.count({1, 30, X + 1400}));
    EXPECT_TRUE(InkedDots(t.Channel(6)).empty());
    // The offset channels' turn: channel 7 is entry 1 of its list.
    DrawPass(t, 10);
    const std::set<Dot> seven = InkedDots(t.Channel(7));
    EXPECT_TRUE(seven.count({0, 30, 50 + 3100 + 1400}));
    const std::set<Dot> refs1 = InkedDots(t.Channel(0));
    EXPECT_TRUE(refs1.count({0, 36, 50 + 3100}));
    EXPECT_FALSE(refs1.count({0, 36, 50 + 2 * 3100}));  // two offset channels, two columns
}

TEST_F(VerOffsetAlignmentTest, BidiPassesFeedsAndRanges) {
    CGlobalParam& p = Model(kVerOffsetModel);
    CVerOffsetTestBidiEffect t(&host, &task, 1.0, 0, &glyphs);
    t.PreparePrint();
    EXPECT_EQ(t.m_nPassNum, 8);
    EXPECT_EQ(task.m_nBytesPerRow, 650);
    for (int pass = 0; pass < 9; ++pass)
        EXPECT_EQ(t.GetPassStep(pass), pass == 3 || pass == 6 ? 2048 : 0) << pass;
    // A head of 1024 nozzles: the 256-nozzle bands scaled by four.
    EXPECT_EQ(t.m_Lines.bandA[0], 56);
    EXPECT_EQ(t.m_Lines.bandA[1], 256);
    EXPECT_EQ(t.m_Lines.bandC[1], 968);
    EXPECT_EQ(t.m_nFullLast, 1023);
    p.HeadHoleNo = 512;
    t.SetRanges();
    EXPECT_EQ(t.m_nFullFirst, 30);
    EXPECT_EQ(t.m_nFullLast, 501);
    EXPECT_EQ(t.m_Lines.bandB[0], 170);
    p.ColorNo = 7;
    CVerOffsetTestBidiEffect odd(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(odd.m_nPassNum, 9);
    EXPECT_EQ(odd.GetPassStep(1), 1024);
    EXPECT_EQ(odd.GetPassStep(7), 1024);
    EXPECT_EQ(odd.GetPassStep(3), 0);
}

TEST_F(VerOffsetAlignmentTest, BidiReferenceLinesAndColourLinesOnly) {
    Model(kVerOffsetModel);
    CVerOffsetTestBidiEffect& t = Build<CVerOffsetTestBidiEffect>();
    // n = 8 x 2 - 2 x 2 = 12 lines, Pp = 300, X1 = 200, T = 10.
    DrawPass(t, 0);
    std::set<Dot> refs;
    for (int i = 0; i < 12; ++i) AddMarkedLine(refs, 0, 0, 1023, 300 * i + 200, 10);
    EXPECT_EQ(InkedDots(t.Channel(0)), refs);
    DrawPass(t, 2);
    std::set<Dot> three;
    for (auto [first, last] : {std::pair{56, 256}, std::pair{312, 712}}) {
        AddMarkedLine(three, 0, first, last, 2000, 10);
        AddMarkedLine(three, 1, first, last, 2300, 10);
    }
    EXPECT_EQ(InkedDots(t.Channel(3)), three);
    // The offset channels are white: with eight channels they draw nothing.
    for (int pass : {4, 5, 7}) {
        DrawPass(t, pass);
        for (int c = 0; c < 8; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << pass << c;
    }
    DrawPass(t, 6);
    const int row = 1024 - t.m_nLabelGlyphH - 5;
    const std::set<Dot> labels = InkedDots(t.Channel(3));
    EXPECT_FALSE(labels.empty());
    for (const Dot& d : labels) {
        EXPECT_GE(std::get<1>(d), row);
        EXPECT_LT(std::get<1>(d), row + t.m_nLabelGlyphH);
    }
}

TEST_F(VerOffsetAlignmentTest, BidiOneGroupTakesEveryOtherReferenceLine) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.GroupNo = 1;
    p.NewTestPicNotUse = 1;
    CVerOffsetTestBidiEffect& t = Build<CVerOffsetTestBidiEffect>();
    DrawPass(t, 0);
    std::set<Dot> refs;
    for (int i = 0; i < 12; i += 2) AddMarkedLine(refs, 0, 30, 501, 300 * i + 200, 0);
    EXPECT_EQ(InkedDots(t.Channel(0)), refs);
    DrawPass(t, 2);
    std::set<Dot> one;
    for (auto [first, last] : {std::pair{40, 140}, std::pair{170, 362}})
        AddMarkedLine(one, 0, first, last, 800, 0);
    EXPECT_EQ(InkedDots(t.Channel(1)), one);
}

}  // namespace
