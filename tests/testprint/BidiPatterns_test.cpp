// The bidirectional tests of the newer families: passes, widths and feeds
// per layout, and the lines, flank bars and labels of a few heads worked out
// by hand.

#include <gtest/gtest.h>

#include <functional>

#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorTestBidiEffect.h"
#include "testprint/CPolarisTestBidiEffect.h"
#include "testprint/CRowCrossTestBidiEffect.h"
#include "testprint/CTwoBitTestBidiEffect.h"
#include "testprint/CWCVTestBidiEffect.h"
#include "testprint/CxWhiteTestBidiEffect.h"

namespace {

using BidiPatternsTest = TestPrintTest;

// The nozzles of head group g inked at column x.
std::set<int> NozzlesAt(CDataTransfer& t, int g, int x) {
    std::set<int> n;
    for (const Dot& d : InkedDots(t))
        if (std::get<0>(d) == g && std::get<2>(d) == x) n.insert(std::get<1>(d));
    return n;
}

std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

std::set<int> Union(const std::set<int>& a, const std::set<int>& b) {
    std::set<int> s = a;
    s.insert(b.begin(), b.end());
    return s;
}

using Maker = std::function<std::unique_ptr<CTestPrintBase>(FakeHost*, TaskItem*, const GlyphSet*)>;

template <class T>
Maker MakerOf() {
    return [](FakeHost* h, TaskItem* t, const GlyphSet* g) { return std::make_unique<T>(h, t, 1.0, 0, g); };
}

TEST_F(BidiPatternsTest, PassesWidthsAndFeedsPerLayout) {
    struct Case {
        const char* name;
        Maker make;
        int colorNo, groups, white, whitePos, level;
        int passes, bytesPerRow;
        std::vector<std::pair<int, int>> feeds;  // (pass, rows); every other pass 0
        bool verErrKept;
    };
    // KM512: H 512; the factory's width 650.
    const Case cases[] = {
        {"xWhite 6", MakerOf<CxWhiteTestBidiEffect>(), 6, 2, 0, 0, 0, 7, 600, {{5, 1024}}, true},
        {"xWhite 4", MakerOf<CxWhiteTestBidiEffect>(), 4, 2, 0, 0, 0, 7, 650, {{5, 1024}}, true},
        {"Polaris 6x1", MakerOf<CPolarisTestBidiEffect>(), 6, 1, 0, 0, 0, 7, 400, {{5, 512}}, true},
        {"Polaris 4x2", MakerOf<CPolarisTestBidiEffect>(), 4, 2, 0, 0, 0, 7, 350, {{5, 1024}}, true},
        {"RowCross 5 white", MakerOf<CRowCrossTestBidiEffect>(), 5, 2, 1, 1, 0, 9, 650, {{1, 1024}, {7, 1024}}, false},
        {"RowCross 4x4", MakerOf<CRowCrossTestBidiEffect>(), 4, 4, 0, 0, 0, 7, 600, {{5, 2048}}, false},
        // (100 + (2 x 6 - 1) x 200) / 8 + 10
        {"EightColor L0", MakerOf<CEightColorTestBidiEffect>(), 6, 2, 0, 0, 0, 6, (100 + 11 * 200) / 8 + 10, {}, false},
        // n = 1: (100 + 5 x 200) / 8 + 10; N x H / 2 after pass 1
        {"EightColor L1", MakerOf<CEightColorTestBidiEffect>(), 6, 2, 0, 0, 1, 8, (100 + 5 * 200) / 8 + 10, {{1, 512}}, false},
        // o = 12: 200 x 12 / 8 + 40
        {"TwoBit 2x0", MakerOf<CTwoBitTestBidiEffect>(), 6, 2, 0, 0, 0, 7, 200 * 12 / 8 + 40, {{5, 1024}}, false},
        {"TwoBit 2x1", MakerOf<CTwoBitTestBidiEffect>(), 6, 2, 0, 0, 1, 11, 200 * 12 / 8 + 40, {{5, 512}}, false},
        // ((12 - 1) x 200 + 200) / 8 + 50
        {"WCV", MakerOf<CWCVTestBidiEffect>(), 6, 2, 2, 0, 0, 15, 12 * 200 / 8 + 50, {{3, 1024}, {9, 1024}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        p.WhiteColorNo = c.white;
        p.WhiteHeadVerPos = c.whitePos;
        for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h)
            p.HeadLevelList[h] = c.level == 0 ? 0 : static_cast<int>(h) % (c.level + 1);
        task.m_nBytesPerRow = 650;
        task.m_bBoardGen3 = 1;
        auto t = c.make(&host, &task, &glyphs);
        EXPECT_EQ(t->m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        EXPECT_EQ(task.m_bBoardGen3 != 0, c.verErrKept);
        for (int pass = 0; pass < c.passes; ++pass) {
            int want = 0;
            for (const auto& f : c.feeds)
                if (f.first == pass) want = f.second;
            EXPECT_EQ(t->GetPassStep(pass), want) << pass;
        }
    }
}

TEST_F(BidiPatternsTest, XWhiteWorkedLine) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.NewTestPicNotUse = 0;
    CxWhiteTestBidiEffect& t = Build<CxWhiteTestBidiEffect>();
    ASSERT_EQ(t.m_nLabelGlyphW, 30);
    ASSERT_EQ(t.m_nLabelGlyphH, 32);
    const std::set<int> upper = Union(Range(20, 120), Range(160, 352));
    const std::set<int> lower = Union(Range(160, 352), Range(392, 492));
    for (int pass = 2; pass <= 5; ++pass) {
        SCOPED_TRACE(pass);
        DrawPass(t, pass);
        CDataTransfer& band = t.Channel(1);
        const std::set<int>& want = pass % 2 == 0 ? upper : lower;
        for (int x : {800, 750, 759, 840, 849}) EXPECT_EQ(NozzlesAt(band, 0, x), want) << x;
        for (int x : {749, 760, 801, 839, 850}) EXPECT_TRUE(NozzlesAt(band, 0, x).empty()) << x;
        // Head group 1 at index 3, column 1100.
        EXPECT_EQ(NozzlesAt(band, 1, 1100), want);
    }
    DrawPass(t, 6);
    // The label (1, 0) from column 660 (byte 82), its box from nozzle 475,
    // upright: every column of the box holds the glyph's dots and no other.
    auto glyph = t.ReadColourLabelGlyph(1, 0, 2);
    int mismatches = 0;
    const std::set<Dot> dots = InkedDots(t.Channel(1));
    for (int y = 0; y < 32; ++y)
        for (int b = 0; b < 240; ++b) {
            const bool on = (glyph[static_cast<std::size_t>(y * 30 + b / 8)] & (0x80 >> (b % 8))) != 0;
            mismatches += on != (dots.count({0, GlyphRowNozzle(475, 32, y), 656 + b}) != 0);
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(BidiPatternsTest, ReferenceLinesOfOneHeadGroupStandAtEvenPlaces) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    RenameHeads(p, 6, 1);
    p.NewTestPicNotUse = 1;
    CxWhiteTestBidiEffect& t = Build<CxWhiteTestBidiEffect>();
    DrawPass(t, 0);
    // Without bars; lines at 200 + 300 i for i = 0, 2, ... 10: over the
    // whole head, and nothing at the odd places.
    CDataTransfer& band = t.Channel(0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(NozzlesAt(band, 0, 200 + 300 * i), i % 2 == 0 ? Range(0, 1023) : std::set<int>{}) << i;
    EXPECT_EQ(InkedDots(band).size(), 6u * 1024u);
    DrawPass(t, 2);
    // Channel 2's head of group 0 at index 4, over bands scaled from a
    // 512-nozzle head's: 40 .. 240 and 320 .. 704.
    EXPECT_EQ(NozzlesAt(t.Channel(2), 0, 200 + 1200), Union(Range(40, 240), Range(320, 704)));
}

TEST_F(BidiPatternsTest, EightColorReferencePassesCarryOneLevelEach) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h) p.HeadLevelList[h] = static_cast<int>(h % 2);
    p.NewTestPicNotUse = 0;
    task.m_nBytesPerRow = 800;
    CEightColorTestBidiEffect& t = Build<CEightColorTestBidiEffect>();
    ASSERT_EQ(t.m_nPassNum, 8);
    // n = 1: channel i's line at 100 + 200 i; reference over 30 .. 501
    // (the family's own 512 row), no bars.
    DrawPass(t, 0);
    CDataTransfer& ref = t.Channel(0);
    EXPECT_EQ(NozzlesAt(ref, 0, 500), Range(30, 501));
    EXPECT_TRUE(NozzlesAt(ref, 0, 460).empty());
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
    // Pass 0's labels are those of level 1 (group digit 1), pass 2's of
    // level 0, each in the rows from nozzle 0, upright. The job's labels
    // (30 bytes) are wider than the line pitch, and the line runs through
    // their rows: each stands beside its line instead, from the first whole
    // byte right of where its flank bar would end (line + 41, here
    // line + 44), drawn from the widest label file that fits between two
    // lines' bars (118 columns): the 11-byte one.
    GlyphSet narrow;
    ASSERT_TRUE(narrow.Load(stelmar_test::BinDir(), 200)) << narrow.Error();
    TaskItem narrowTask = task;
    narrowTask.m_nPrintXDpi = 200;
    CTestPrintBase narrowReader(&host, &narrowTask, 0, &narrow);
    ASSERT_EQ(narrowReader.m_nLabelGlyphW, 11);
    const auto labelBand = [&] {
        std::set<Dot> dots;
        for (const Dot& d : InkedDots(ref))
            if (std::get<1>(d) < 32) dots.insert(d);
        return dots;
    };
    const auto labelsOfDigit = [&](int digit) {
        std::set<Dot> want;
        for (int i = 0; i < 6; ++i) {
            auto glyph = narrowReader.ReadColourLabelGlyph(i, digit, 2);
            const int line = 100 + 200 * i;
            want.merge(UprightGlyphDots(0, line + 44, 0, glyph.get(), 11, 32));
            for (int n : {30, 31}) want.emplace(0, n, line);
        }
        return want;
    };
    EXPECT_EQ(labelBand(), labelsOfDigit(1));
    DrawPass(t, 2);
    EXPECT_EQ(labelBand(), labelsOfDigit(0));
    EXPECT_NE(labelsOfDigit(0), labelsOfDigit(1));
    // Passes 4 .. 7: both levels of channel 2 at column 500 with bars
    // 40 .. 31 left and 30 .. 39 right: upper over 40 .. 140 and 170 .. 362.
    DrawPass(t, 4);
    for (int g : {0, 1}) {
        const std::set<int> upper = Union(Range(40, 140), Range(170, 362));
        for (int x : {500, 460, 469, 530, 539}) EXPECT_EQ(NozzlesAt(t.Channel(2), g, x), upper) << g << " " << x;
        EXPECT_TRUE(NozzlesAt(t.Channel(2), g, 470).empty());
    }
}

TEST_F(BidiPatternsTest, TwoBitKeepsItsDistancesInDots) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.NewTestPicNotUse = 0;
    task.m_nBitsPerDot = 2;
    CTwoBitTestBidiEffect& t = Build<CTwoBitTestBidiEffect>();
    ASSERT_EQ(t.m_nPassNum, 7);  // two groups, one level
    EXPECT_EQ(t.m_Lines.pitch, 400);
    EXPECT_EQ(t.m_Lines.markWidth, 20);
    DrawPass(t, 2);
    // Channel 1, pair part 0: group 0 at index 2 (column 1200), group 1 at
    // index 3 (1600); bars at every second column: 1100, 1102 .. 1118, each
    // a dot of two columns.
    CDataTransfer& band = t.Channel(1);
    const std::set<int> upper = Union(Range(20, 120), Range(160, 352));
    EXPECT_EQ(NozzlesAt(band, 0, 1100), upper);
    EXPECT_EQ(NozzlesAt(band, 0, 1118), upper);
    EXPECT_EQ(NozzlesAt(band, 0, 1119), upper);
    EXPECT_TRUE(NozzlesAt(band, 0, 1120).empty());
    EXPECT_TRUE(NozzlesAt(band, 0, 1099).empty());
    EXPECT_EQ(NozzlesAt(band, 1, 1600 + 80), upper);
    DrawPass(t, 0);
    // The reference lines: 12 places, bars one column apart.
    EXPECT_EQ(NozzlesAt(t.Channel(0), 0, 400 + 400 * 11 - 99), Range(0, 511));
}

TEST_F(BidiPatternsTest, WcvDrawsWhitesColoursAndVarnishInTheirOwnPasses) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.WhiteColorNo = 2;
    p.NewTestPicNotUse = 1;
    CWCVTestBidiEffect& t = Build<CWCVTestBidiEffect>();
    // Colours 0 .. 3, whites 4 and 5, no varnish.
    DrawPass(t, 0);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
    EXPECT_EQ(NozzlesAt(t.Channel(5), 1, 200 + 200 * 11), Union(Range(20, 120), Range(160, 352)));
    DrawPass(t, 7);
    EXPECT_TRUE(InkedDots(t.Channel(5)).empty());
    EXPECT_EQ(NozzlesAt(t.Channel(2), 0, 200 + 200 * 4), Union(Range(160, 352), Range(392, 492)));
    DrawPass(t, 10);
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
}

}  // namespace
