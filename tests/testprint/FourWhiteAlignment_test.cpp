// The FourWhite quick horizontal and bidirectional tests: passes, widths,
// feeds, nozzle ranges and the bars and lines drawn, worked out by hand on a
// six-channel model with two white channels (2 x 512 nozzles).

#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CFourWhiteJetHoriSmartTest.h"
#include "testprint/CFourWhiteTestBidiEffect.h"

namespace {

using FourWhiteAlignmentTest = TestPrintTest;

void AddBar(std::set<Dot>& dots, int g, int first, int last, int x, int w) {
    for (int n = first; n <= last; ++n)
        for (int i = 0; i <= w; ++i) dots.emplace(g, n, x + i);
}

// A vertical line at x with marks of T columns at x - 5T and x + 4T.
void AddMarkedLine(std::set<Dot>& dots, int g, int first, int last, int x, int T) {
    for (int n = first; n <= last; ++n) {
        dots.emplace(g, n, x);
        for (int m = 0; m < T; ++m) {
            dots.emplace(g, n, x - 5 * T + m);
            dots.emplace(g, n, x + 4 * T + m);
        }
    }
}

CGlobalParam& TwoWhites(TestPrintTest&, CGlobalParam& p, int whitePos) {
    p.WhiteColorNo = 2;
    p.WhiteHeadVerPos = whitePos;
    return p;
}

TEST_F(FourWhiteAlignmentTest, QuickPassesAndFeedsByLayout) {
    struct Case {
        int colorNo, groups, dummy, whitePos, passes;
        int steps[9];
    };
    const int H = 512;
    const Case cases[] = {
        {6, 2, 0, 512, 6, {0, 512, 0, 512, 0, 0, 0, 0, 1024}},
        {6, 2, 0, -50, 6, {0, 50, 0, 50, 0, 0, 0, 0, 1024}},
        {8, 4, 0, 100, 8, {0, 140, 0, 60, 0, 140, 0, 0, 4 * H}},
        {8, 4, 1, 100, 8, {0, 140, 0, 60, 0, 140, 0, 0, 4 * H}},
        {10, 4, 0, 100, 8, {0, 140, 0, 60, 0, 140, 0, 0, 4 * H}},
        {6, 4, 1, 100, 8, {0, 2 * H, 0, 2 * H, 0, 4 * H, 0, 0, 4 * H}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorNo) + "x" + std::to_string(c.groups) + "/" +
                     std::to_string(c.dummy) + "/" + std::to_string(c.whitePos));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        p.WhiteColorNo = c.colorNo == 6 ? 2 : 4;
        p.WhiteHeadNoDummy = c.dummy;
        p.WhiteHeadVerPos = c.whitePos;
        CFourWhiteJetHoriSmartTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, 550);
        for (int pass = 0; pass < 9; ++pass) EXPECT_EQ(t.GetPassStep(pass), c.steps[pass]) << pass;
    }
}

// A computed feed of one row back is no Y motor move (which the Y motor
// calibration asks for by its own step value): it feeds nothing. White heads
// 39 rows behind on the four-white eight-colour layout no longer ask for one
// (the geometry's 39 - 40 rows are taken back from the feed before, below):
// the quick test's feeds are 75 and 3 rows there.
TEST_F(FourWhiteAlignmentTest, AFeedOfOneRowBackIsNoYMotorMove) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 8;
    p.GroupNo = 4;
    p.WhiteColorNo = 4;
    p.WhiteHeadVerPos = 39;
    p.YMotorMoveLength = 500;
    p.StepPass.clear();
    p.StepPassMicro.clear();
    CFourWhiteJetHoriSmartTest t(&host, &task, 1.0, 0, &glyphs);
    const int move = static_cast<int>(500 / p.GetMmPerPulseY());
    ASSERT_GT(move, 0);
    EXPECT_EQ(t.PassStepToDevice(-1), 0);
    EXPECT_EQ(t.PassStepToDevice(CTestPrintBase::kYMotorMoveStep), move);
    ASSERT_EQ(t.GetPassStep(1), 75);
    ASSERT_EQ(t.GetPassStep(3), 3);
    EXPECT_EQ(t.PassStepToDevice(t.GetPassStep(1)),
              static_cast<int>(75 / (1.0 * p.RealPrinterResolution) * 25.4 / p.GetMmPerPulseY()));
}

// The band rows of the channel's nozzles that hold any ink.
std::set<long> InkedRows(CDataTransfer& t) {
    std::set<long> inked;
    const std::vector<unsigned char> blank(static_cast<std::size_t>(t.m_nRowBytes), 0);
    for (const auto& head : t.m_pHeads)
        for (const int r : head.m_pNozzleRow)
            if (r >= 0 && r < t.m_nBandRows && std::memcmp(t.m_ppRows[r], blank.data(), blank.size()) != 0)
                inked.insert(r);
    return inked;
}

// The four-group layout of eight channels: the geometry feeds W + 40,
// W - 40 and W + 40 rows (W = WhiteHeadVerPos) between the reference rows and
// the white bars, a feed back when the white heads stand closer than 40 rows.
// The media only moves forward: every feed is whole and not negative, and
// every pass's marks still land on the media rows the geometry puts them on
// (the second reference row is drawn further on in the head by the rows the
// feed before it took back).
TEST_F(FourWhiteAlignmentTest, QuickFeedsNeverGoBackAndMarksLandOnTheirRows) {
    for (int colours : {8})
        for (int H : {256, 1024})
            for (int W : {0, 1, 39, 40, 41, 100}) {
                SCOPED_TRACE(std::to_string(colours) + " channels, " + std::to_string(H) +
                             " nozzles, W " + std::to_string(W));
                CGlobalParam& p = Model("KM1024i_8C.ini");
                GrowHeads(p, colours, 4);
                p.WhiteColorNo = 4;
                p.WhiteHeadNoDummy = 0;
                p.HeadHoleNo = H;
                p.WhiteHeadVerPos = W;
                task.m_nPlanes = p.ColorNo;
                CFourWhiteJetHoriSmartTest& t = Build<CFourWhiteJetHoriSmartTest>();
                ASSERT_EQ(t.m_nPassNum, 8);
                const int G = 4, BH = G * H, whites = colours - 4;
                const int geometry[8] = {0, W + 40, 0, W - 40, 0, W + 40, 0, 0};
                // (group, first, last nozzle) each channel inks in a pass.
                struct Marks {
                    int group, first, last;
                };
                const Marks reference{0, BH / 4 / G, 3 * BH / 4 / G};
                const Marks upper{0, 10 / G, (BH / 3 + H / 5) / G};
                const Marks lower{0, (2 * BH / 3 - H / 5) / G, (BH - 11) / G};
                long media = 0, wanted = 0;
                for (int pass = 0; pass < 8; ++pass) {
                    SCOPED_TRACE("pass " + std::to_string(pass));
                    DrawPass(t, pass);
                    for (int c = 0; c < colours; ++c) {
                        Marks m{-1, 0, -1};
                        if (c == 0 && (pass == 0 || pass == 2)) m = reference;
                        if (c >= whites && pass >= 4) m = pass % 2 == 0 ? upper : lower;
                        if (c >= whites && pass >= 6) m.group = 1;
                        std::set<long> want, got;
                        CDataTransfer& rows = t.Channel(c);
                        for (int n = m.first; m.group >= 0 && n <= m.last; ++n)
                            want.insert(wanted + rows.m_pHeads[static_cast<std::size_t>(m.group)]
                                                     .m_pNozzleRow[static_cast<std::size_t>(n)]);
                        for (int r : InkedRows(rows)) got.insert(media + r);
                        EXPECT_EQ(got, want) << "channel " << c;
                    }
                    const int feed = t.GetPassStep(pass);
                    EXPECT_GE(feed, 0);
                    EXPECT_NE(feed, CTestPrintBase::kYMotorMoveStep);
                    media += feed;
                    wanted += geometry[pass];
                }
                // The job ends as far on as the geometry's.
                EXPECT_EQ(media, wanted);
                objects.clear();
            }
}

TEST_F(FourWhiteAlignmentTest, QuickWhiteBarColumnsByLayout) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.GroupNo = 4;
    p.ColorNo = 6;
    p.WhiteColorNo = 2;
    p.WhiteHeadNoDummy = 1;  // the dummy layout: four white slots
    CFourWhiteJetHoriSmartTest dummy(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(dummy.m_nWhiteSlots, 4);
    EXPECT_EQ(dummy.WhiteBarX(4, false), 0);
    EXPECT_EQ(dummy.WhiteBarX(4, true), 700);
    EXPECT_EQ(dummy.WhiteBarX(5, false), 1400);
    EXPECT_EQ(dummy.WhiteBarX(5, true), 2100);
    p.ColorNo = 10;
    p.WhiteColorNo = 4;
    CFourWhiteJetHoriSmartTest ten(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(ten.WhiteBarX(7, false), 700);
    // Two-bit dots double every width.
    task.m_nBitsPerDot = 2;
    CFourWhiteJetHoriSmartTest two(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(two.m_nPitch, 1400);
    EXPECT_EQ(task.m_nBytesPerRow, 1100);
}

TEST_F(FourWhiteAlignmentTest, QuickReferencesThenWhiteBars) {
    TwoWhites(*this, Model("KM512_UVUSB.ini"), 512);
    CFourWhiteJetHoriSmartTest& t = Build<CFourWhiteJetHoriSmartTest>();
    // F = 700, r = 102; upper (10 .. 443) / 2, lower (580 .. 1013) / 2,
    // reference (256 .. 768) / 2.
    DrawPass(t, 0);
    const std::set<Dot> refs = InkedDots(t.Channel(0));
    for (int x : {0, 700}) {
        EXPECT_TRUE(refs.count({0, 128, x}) && refs.count({0, 384, x + 600}));
        EXPECT_FALSE(refs.count({0, 127, x}) || refs.count({0, 385, x}));
    }
    EXPECT_FALSE(refs.count({0, 128, 1400}));
    EXPECT_TRUE(InkedDots(t.Channel(4)).empty());
    for (int pass = 2; pass <= 5; ++pass) {
        DrawPass(t, pass);
        const int g = pass < 4 ? 0 : 1;
        const bool upper = pass % 2 == 0;
        for (int k : {4, 5}) {
            std::set<Dot> want;
            AddBar(want, g, upper ? 5 : 290, upper ? 221 : 506, 700 * (k - 4), 600);
            EXPECT_EQ(InkedDots(t.Channel(k)), want) << pass << " " << k;
        }
        for (int c = 1; c < 4; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty());
    }
}

TEST_F(FourWhiteAlignmentTest, QuickWhitesAheadPrintBarsFirst) {
    TwoWhites(*this, Model("KM512_UVUSB.ini"), -50);
    CFourWhiteJetHoriSmartTest& t = Build<CFourWhiteJetHoriSmartTest>();
    DrawPass(t, 0);
    std::set<Dot> want;
    AddBar(want, 0, 5, 221, 700, 600);
    EXPECT_EQ(InkedDots(t.Channel(5)), want);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
    DrawPass(t, 4);
    EXPECT_FALSE(InkedDots(t.Channel(0)).empty());
    EXPECT_TRUE(InkedDots(t.Channel(5)).empty());
}

TEST_F(FourWhiteAlignmentTest, BidiRangesByHead) {
    struct Case {
        int H, dummy;
        int full[2], a[2], b[2], c[2];
    };
    const Case cases[] = {
        {256, 0, {0, 255}, {14, 64}, {78, 178}, {192, 242}},
        {128, 0, {0, 127}, {5, 20}, {30, 95}, {105, 120}},
        {382, 0, {0, 381}, {20, 100}, {120, 262}, {282, 362}},
        {512, 0, {0, 511}, {20, 120}, {160, 352}, {392, 492}},
        {318, 0, {0, 255}, {14, 64}, {78, 178}, {192, 242}},
        {318, 1, {30, 285}, {44, 94}, {108, 208}, {222, 272}},
        {512, 1, {0, 511}, {20, 120}, {160, 352}, {392, 492}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.H * 10 + c.dummy);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.HeadHoleNo = c.H;
        p.GroupNo = c.dummy ? 4 : 2;
        p.WhiteColorNo = 2;
        p.WhiteHeadNoDummy = c.dummy;
        CFourWhiteTestBidiEffect t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.dummy ? 10 : 7);
        EXPECT_EQ(t.m_Full.first, c.full[0]);
        EXPECT_EQ(t.m_Full.last, c.full[1]);
        EXPECT_EQ(t.m_A.first, c.a[0]);
        EXPECT_EQ(t.m_A.last, c.a[1]);
        EXPECT_EQ(t.m_B.first, c.b[0]);
        EXPECT_EQ(t.m_B.last, c.b[1]);
        EXPECT_EQ(t.m_C.first, c.c[0]);
        EXPECT_EQ(t.m_C.last, c.c[1]);
        if (c.dummy) {
            EXPECT_EQ(t.GetPassStep(1), 4 * c.H);
            EXPECT_EQ(t.GetPassStep(5), 2 * c.H);
        }
    }
}

TEST_F(FourWhiteAlignmentTest, BidiReferenceLinesWhiteSegmentsAndLabels) {
    TwoWhites(*this, Model("KM512_UVUSB.ini"), 512);
    CFourWhiteTestBidiEffect& t = Build<CFourWhiteTestBidiEffect>();
    EXPECT_EQ(task.m_nBytesPerRow, 450);
    const int steps[] = {0, 1024, 0, 0, 0, 1024, 0};
    for (int pass = 0; pass < 7; ++pass) EXPECT_EQ(t.GetPassStep(pass), steps[pass]) << pass;
    // Pp = 300, X1 = 200, T = 10: four reference lines of channel 0.
    DrawPass(t, 0);
    std::set<Dot> refs;
    for (int i = 0; i < 4; ++i) AddMarkedLine(refs, 0, 0, 511, 300 * i + 200, 10);
    EXPECT_EQ(InkedDots(t.Channel(0)), refs);
    EXPECT_TRUE(InkedDots(t.Channel(4)).empty());
    DrawPass(t, 2);
    std::set<Dot> five;
    for (auto [first, last] : {std::pair{20, 120}, std::pair{160, 352}}) {
        AddMarkedLine(five, 0, first, last, 800, 10);
        AddMarkedLine(five, 1, first, last, 1100, 10);
    }
    EXPECT_EQ(InkedDots(t.Channel(5)), five);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
    DrawPass(t, 5);
    const std::set<Dot> bc = InkedDots(t.Channel(4));
    EXPECT_TRUE(bc.count({0, 392, 200}) && bc.count({1, 492, 500}));
    EXPECT_FALSE(bc.count({0, 120, 200}));
    // Labels 20 columns left of the centred place, at nozzle 512 - Lh - 5.
    DrawPass(t, 6);
    const int row = 512 - t.m_nLabelGlyphH - 5;
    const int x = (200 - 4 * t.m_nLabelGlyphW - 20) / 8 * 8;
    for (const Dot& d : InkedDots(t.Channel(4))) {
        const auto [g, n, col] = d;
        EXPECT_GE(n, row);
        EXPECT_LT(n, row + t.m_nLabelGlyphH);
        const int left = g == 0 ? x : (500 - 4 * t.m_nLabelGlyphW - 20) / 8 * 8;
        EXPECT_GE(col, left);
        EXPECT_LT(col, left + 8 * t.m_nLabelGlyphW);
    }
    EXPECT_FALSE(InkedDots(t.Channel(4)).empty());
}

TEST_F(FourWhiteAlignmentTest, BidiWhitesAheadAndBareLines) {
    CGlobalParam& p = TwoWhites(*this, Model("KM512_UVUSB.ini"), -1);
    p.NewTestPicNotUse = 1;
    CFourWhiteTestBidiEffect& t = Build<CFourWhiteTestBidiEffect>();
    EXPECT_EQ(t.GetPassStep(1), 0);
    EXPECT_EQ(t.GetPassStep(3), 1024);
    // The labels, over the white lines' columns, a feed past the reference
    // lines printed after the whites.
    EXPECT_EQ(t.GetPassStep(5), 1024);
    DrawPass(t, 1);
    std::set<Dot> want;
    for (auto [first, last] : {std::pair{160, 352}, std::pair{392, 492}}) {
        AddMarkedLine(want, 0, first, last, 200, 0);
        AddMarkedLine(want, 1, first, last, 500, 0);
    }
    EXPECT_EQ(InkedDots(t.Channel(4)), want);
    DrawPass(t, 4);
    EXPECT_EQ(InkedDots(t.Channel(0)).size(), 4u * 512u);
}

}  // namespace
