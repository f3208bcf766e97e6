// The head tilt checks of the newer families: passes, widths and feeds per
// layout, and the marks, bars and labels at columns worked out by hand.

#include <gtest/gtest.h>

#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "TiltLabelRows.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorLeanCheck.h"
#include "testprint/CPolarisLeanCheck.h"
#include "testprint/CRowCrossLeanCheck.h"
#include "testprint/CxWhiteLeanCheck.h"

namespace {

using TiltPatternsTest = TestPrintTest;

// The columns inked on nozzle n of head group g of a channel.
std::set<int> ColumnsOn(CDataTransfer& t, int g, int n) {
    std::set<int> columns;
    for (const Dot& d : InkedDots(t))
        if (std::get<0>(d) == g && std::get<1>(d) == n) columns.insert(std::get<2>(d));
    return columns;
}

void AddRange(std::set<int>& s, int first, int last) {
    for (int x = first; x <= last; ++x) s.insert(x);
}

TEST_F(TiltPatternsTest, PassesWidthsAndFeedsPerLayout) {
    struct Case {
        const char* name;
        int colorNo, groups, newPicNotUse;
        int passes, bytesPerRow, bar;
        int feeds[3];
        bool verErrKept;
    };
    // KM512: H 512, overlap H / 10 = 51 (H / 4 = 128 for the eight-colour
    // check); the factory's width 650.
    const Case cases[] = {
        {"xWhite", 6, 2, 0, 3, 650, 8, {1024 - 51, 512, 1024}, false},
        {"xWhite", 6, 2, 1, 3, 650, 0, {1024 - 51, 512, 1024}, false},
        {"Polaris", 6, 1, 0, 3, 400, 6, {512 - 51, 512, 512}, true},
        {"Polaris", 6, 2, 0, 3, 500, 6, {1024 - 51, 512, 1024}, true},
        {"Polaris", 4, 3, 0, 3, 400, 6, {1536 - 51, 512, 1536}, true},
        {"Polaris", 4, 4, 0, 3, 500, 6, {2048 - 51, 512, 2048}, true},
        {"Polaris", 5, 2, 0, 3, 650, 6, {1024 - 51, 512, 1024}, true},
        {"RowCross", 6, 2, 0, 3, 650, 0, {1024 - 51, 512, 0}, false},
        {"RowCross", 4, 4, 0, 3, 800, 0, {2048 - 51, 512, 0}, false},
        // (100 + 2 x 6 x 158) / 8 + 10; the labels in a third pass, one
        // head's rows past the second marks.
        {"EightColor", 6, 2, 0, 3, (100 + 12 * 158) / 8 + 10, 8, {1024 - 128, 512, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.colorNo) + "x" + std::to_string(c.groups));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        p.NewTestPicNotUse = c.newPicNotUse;
        task.m_nBytesPerRow = 650;
        task.m_bBoardGen3 = 1;
        std::unique_ptr<LeanCheckBase> t;
        const std::string name = c.name;
        if (name == "xWhite") t = std::make_unique<CxWhiteLeanCheck>(&host, &task, 1.0, 0, &glyphs);
        if (name == "Polaris") t = std::make_unique<CPolarisLeanCheck>(&host, &task, 1.0, 0, &glyphs);
        if (name == "RowCross") t = std::make_unique<CRowCrossLeanCheck>(&host, &task, 1.0, 0, &glyphs);
        if (name == "EightColor") t = std::make_unique<CEightColorLeanCheck>(&host, &task, 1.0, 0, &glyphs);
        ASSERT_TRUE(t);
        t->PreparePrint();
        EXPECT_EQ(t->m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        EXPECT_EQ(t->m_nBar, c.bar);
        EXPECT_EQ(task.m_bBoardGen3 != 0, c.verErrKept);
        for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(t->GetPassStep(pass), c.feeds[pass]) << pass;
    }
}

TEST_F(TiltPatternsTest, XWhiteMarkWithItsFourBarsAndLabel) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.NewTestPicNotUse = 0;
    task.m_nBytesPerRow = 1000;
    CxWhiteLeanCheck& t = Build<CxWhiteLeanCheck>();
    DrawPass(t, 1);
    // Channel 1, group 1: 300 + 2 x 293 + 293 = 1179; N 8, U 8.
    std::set<int> want{1179};
    AddRange(want, 1179 - 32, 1179 - 25);        // inner left
    AddRange(want, 1179 - 72, 1179 - 72 + 15);   // outer left
    AddRange(want, 1179 + 24, 1179 + 31);        // inner right
    AddRange(want, 1179 + 56, 1179 + 56 + 15);   // outer right
    for (int n : {0, 200, 511}) {
        std::set<int> seen;
        for (int x : ColumnsOn(t.Channel(1), 1, n))
            if (x > 1000 && x < 1400) seen.insert(x);
        EXPECT_EQ(seen, want) << n;
    }
    // Labels in pass 2, centred on the mark unit: column x + (8 - 8 w) / 2
    // (the marks stand 293 apart: the job's own labels fit between them),
    // upright in the head's own rows, all of them in the rows the feed of
    // one head (512) laid past the second marks, where the label reads on
    // its own.
    DrawPass(t, 2);
    const int w = t.m_nLabelGlyphW;
    auto glyph = t.ReadColourLabelGlyph(1, 1, 2);
    const int left = (1179 + (8 - 8 * w) / 2) / 8 * 8;
    std::set<Dot> label;
    for (const Dot& d : InkedDots(t.Channel(1)))
        if (std::get<0>(d) == 1) label.insert(d);
    const int nozzle = GlyphNozzle(label, 1, left, glyph.get(), w, t.m_nLabelGlyphH, 512);
    EXPECT_GE(nozzle, 0);
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(DotsOverTheMarks(t.Channel(1), label, 512), 0);
}

TEST_F(TiltPatternsTest, PolarisMarksOnlyTheFirstFourGroupsAndEightColorFollowsTheLevels) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.NewTestPicNotUse = 1;
    RenameHeads(p, 2, 6);
    task.m_nBytesPerRow = 1000;
    CPolarisLeanCheck& t = Build<CPolarisLeanCheck>();
    DrawPass(t, 0);
    // Channel 1: 300 + 6 x 208 + g x 208, groups 0 .. 3 only, plain lines.
    for (int g = 0; g < 6; ++g) {
        const std::set<int> want = g < 4 ? std::set<int>{300 + 6 * 208 + g * 208} : std::set<int>{};
        EXPECT_EQ(ColumnsOn(t.Channel(1), g, 700), want) << g;
    }

    // Two levels: heads of groups 0, 2, 4 level 0 and 1, 3, 5 level 1 (each
    // level's heads take turns on its rows).
    for (int h = 0; h < 12; ++h) {
        p.HeadLevelList[static_cast<std::size_t>(h)] = h % 2;
        p.HeadPrintInkOrder[static_cast<std::size_t>(h)] = (h % 6) / 2;
    }
    p.NewTestPicNotUse = 0;
    CEightColorLeanCheck& e = Build<CEightColorLeanCheck>();
    EXPECT_EQ(e.GetPassStep(0), 3 * 1024 - 256);
    DrawPass(e, 0);
    // Channel 1, group 4: 100 + 158 x (6 + 4) = 1680; bars 40 .. 25 left and
    // 24 .. 39 right of the line.
    std::set<int> want{1680};
    AddRange(want, 1680 - 40, 1680 - 25);
    AddRange(want, 1680 + 24, 1680 + 39);
    EXPECT_EQ(ColumnsOn(e.Channel(1), 4, 500), want);
    EXPECT_TRUE(ColumnsOn(e.Channel(0), 4, 500).count(100 + 158 * 4));
}

}  // namespace
