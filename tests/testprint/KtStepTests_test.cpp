// The Kt family's media step tests: steps and pass counts by PASS item and
// step table set, the rows each draws, and the settings they refuse.

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKtStepCheck.h"
#include "testprint/CKtStepFullCheck.h"
#include "testprint/CKtStepSmartTest.h"
#include "testprint/CKtStepTest.h"
#include "testprint/CKtStepWholeFlat.h"

namespace {

using KtStepTestsTest = TestPrintTest;

// KM512 x 2 groups: N x G = 1024; PASS list 2 3 4 6 8 12 16; feather rows
// 0 32 64 128 256; FeatherBoostMode 1 (0.125).

TEST_F(KtStepTestsTest, StepTestFeedsAStepThenTheRestOfTheBand) {
    Model("KM512_UVUSB.ini");
    task.m_nPassIndex = 2;  // 4 passes: Sr = 256
    CKtStepTest& t = Build<CKtStepTest>();
    EXPECT_EQ(t.m_nPassNum, 6);
    // Each pair of feeds moves the media one full band: 256 + 768 = 1024 rows. Index 6 is one past
    // the last pass, and the loop asks for it too, so the feed after the job is pinned at 512.
    const int want[] = {256, 768, 256, 768, 256, 768, 512};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(t.GetPassStep(k), want[k]) << k;
    // Pass 1: the shifted marks of role 0, mark i's lines i - 10 rows higher.
    DrawPass(t, 1);
    CDataTransfer& rows = t.Channel(0);
    const int last = rows.GetLastRow();
    const int pitch = 100 + 160 - 5;
    // The first, middle and last marks pin the slope of the shift. Mark 10 has none and sits at
    // last - 276, mark 0 lies ten rows lower at last - 266, and mark 20 ten rows higher at last -
    // 286.
    for (int i : {0, 10, 20}) {
        const int x = i * pitch + 80 - 5;
        const int y = last - (256 + 20) - (i - 10);
        EXPECT_TRUE(Inked(rows, y, x)) << i;
        EXPECT_TRUE(Inked(rows, y - 12, x + 80)) << i;
        // The two clear neighbours make (y, x) a corner of the mark: nothing inks one row below it
        // or one column to its left.
        EXPECT_FALSE(Inked(rows, y + 1, x)) << i;
        EXPECT_FALSE(Inked(rows, y, x - 1)) << i;
    }
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
}

TEST_F(KtStepTestsTest, QuickStepBarsMeetAfterOneStep) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    task.m_nPassIndex = 0;  // 2 passes: St = 256
    CKtStepSmartTest& t = Build<CKtStepSmartTest>();
    EXPECT_EQ(t.m_nPassNum, 2);
    EXPECT_EQ(task.m_nBytesPerRow, 1000);
    EXPECT_EQ(t.GetPassStep(0), 512);
    DrawPass(t, 0);
    const std::set<Dot> dots = InkedDots(t.Channel(1));
    const int x = 1516 + 20;
    // With these numbers the bar covers nozzles 0 to 254 of group 0 and columns 1536 to 2036.
    // Nozzle 255, column 2037 and group 1 must stay clear, so a bar one dot too long fails.
    EXPECT_TRUE(dots.count({0, 512 - 256 - 256, x}));
    EXPECT_TRUE(dots.count({0, 512 - 256 - 2, x + 500}));
    EXPECT_FALSE(dots.count({0, 512 - 256 - 1, x}));
    EXPECT_FALSE(dots.count({0, 0, x + 501}));
    EXPECT_FALSE(dots.count({1, 0, x}));
    // The setting changes before the second Build, so the new test is constructed with one white
    // channel; channel 5 then draws nothing in pass 0.
    p.WhiteColorNo = 1;
    CKtStepSmartTest& white = Build<CKtStepSmartTest>();
    DrawPass(white, 0);
    EXPECT_TRUE(InkedDots(white.Channel(5)).empty());
}

TEST_F(KtStepTestsTest, StepCheckStepsByTableSetAndItsRefusals) {
    struct Case {
        int passIndex, feather, tableSet, cwc;
        int step, passes;  // 0 passes: refused
    };
    // R = 1024 - F - (int)(F / 8).
    const Case cases[] = {
        {2, 0, 0, 0, 256, 4},                  // 4 passes, no feather rows
        {2, 1, 0, 0, (1024 - 32 - 4) / 4, 4},  // 247
        {0, 2, 1, 0, (1024 - 64 - 8) / 2, 2},  // 476
        {2, 0, 2, 0, 128, 1024 / 128},         // halved steps
        {2, 0, 4, 0, 51, 1024 / 51},           // fifths
        {2, 9, 0, 0, 0, 0},                    // feather row outside the list
        {6, 4, 4, 0, 0, 0},                    // 1024 - 288 = 736 / 16 = 46; /5 = 9: 113 passes
        {1, 0, 0, 1, 1009 / 4, 1009 / 252},    // CWC: d = 9 / 2 = 4
    };
    for (const Case& c : cases) {
        // The trace packs the four choices into decimal digits, so a failure under 2100 is PASS
        // index 2, feather index 1, table set 0 and no CWC.
        SCOPED_TRACE(c.passIndex * 1000 + c.feather * 100 + c.tableSet * 10 + c.cwc);
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.PrintHeadRowCWCMode = c.cwc;
        task.m_nPassIndex = c.passIndex;
        CKtStepCheck t(&host, &task, 1.0, 0, &glyphs);
        // The PASS index is in the task before construction, but the feather row and table set are
        // put on the finished object. ApplyStepChoice must therefore run before the step, pass
        // count or refusal is read.
        t.m_nStepFeatherIndex = c.feather;
        t.m_nStepTableSet = c.tableSet;
        t.ApplyStepChoice();
        // This row's 0 passes do not mean a refusal: the choice is accepted with a step of 46 / 5
        // = 9. It has to leave the loop here, before the general check reads 0 as refused.
        if (c.passIndex == 6) {
            EXPECT_TRUE(t.RefusalReason().empty());
            EXPECT_EQ(t.m_nStep, 736 / 16 / 5);
            continue;
        }
        EXPECT_EQ(t.RefusalReason().empty(), c.passes != 0) << t.RefusalReason();
        if (c.passes == 0) continue;
        EXPECT_EQ(t.m_nStep, c.step);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(t.GetPassStep(0), c.step);
        // One index past the last pass gives the whole 1024 rows, whatever the step was.
        EXPECT_EQ(t.GetPassStep(c.passes), 1024);
    }
}

TEST_F(KtStepTestsTest, StepCheckStairsClimbOneStepAPass) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.NewTestPicNotUse = 1;
    task.m_nPassIndex = 2;
    CKtStepCheck& t = Build<CKtStepCheck>();
    ASSERT_EQ(t.m_nPassNum, 4);
    // Pass shift 350 / 3 = 116; column pitch 800; one line per column.
    DrawPass(t, 2);
    CDataTransfer& rows = t.Channel(1);
    // By pass 2 the stair has climbed two steps, 512 rows above the last row, and moved right by
    // two pass shifts: x = 1600 + 232 = 1832. The line is 501 columns wide, both ends included.
    const int y = rows.GetLastRow() - 2 * 256;
    const int x = 2 * 800 + 2 * 116;
    for (int column : {x, x + 800}) {
        EXPECT_TRUE(Inked(rows, y, column));
        EXPECT_TRUE(Inked(rows, y, column + 500));
        EXPECT_FALSE(Inked(rows, y, column + 501));
        EXPECT_FALSE(Inked(rows, y - 24, column));
    }
    EXPECT_TRUE(InkedDots(t.Channel(3)).empty());
}

TEST_F(KtStepTestsTest, FullStepCheckAndWholeFlatPassCounts) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    task.m_nPassIndex = 2;
    p.MaxVerticalLength = 0;
    CKtStepFullCheck full(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(full.m_nPassNum, 200);
    EXPECT_EQ(full.GetPassStep(0), 256);
    p.MaxVerticalLength = 2500;
    CKtStepFullCheck bed(&host, &task, 1.0, 0, &glyphs);
    // A quarter of the 36.12 mm band is about 9.03 mm, so 2500 mm gives 276.8, cut to 276 passes.
    // With a length of 0 the count is 200 instead.
    EXPECT_EQ(bed.m_nPassNum, static_cast<int>(2500 / (1024 / 720.0 * 25.4 / 4)));

    struct Case {
        int length, passes;
    };
    for (const Case& c : {Case{72, 1}, Case{82, 2}, Case{100, 3}}) {
        p.MaxVerticalLength = c.length;
        CKtStepWholeFlat flat(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(flat.m_nPassNum, c.passes) << c.length;
        // The feed is 283 rows, about 10 mm at 720 dpi, and does not change with the length; only
        // the pass count does.
        EXPECT_EQ(flat.GetPassStep(0), static_cast<int>(720 / 2.54)) << c.length;
    }
}

TEST_F(KtStepTestsTest, WholeFlatLastPassDrawsOnlyItsSecondCross) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    // Two passes make pass 1 the last one, which the checks below depend on.
    p.MaxVerticalLength = 82;
    CKtStepWholeFlat& t = Build<CKtStepWholeFlat>();
    ASSERT_EQ(t.m_nPassNum, 2);
    CDataTransfer& rows = t.Channel(0);
    const int last = rows.GetLastRow();
    // The same 283 rows as the feed: the second cross sits exactly one step above the first
    // cross's row, last - 80.
    const int Rc = 283;
    DrawPass(t, 1);
    // Second cross: rows last - 80 - Rc +- 40 from 100 + 270 to 100 + 570.
    EXPECT_TRUE(Inked(rows, last - 80 - Rc, 370));
    EXPECT_TRUE(Inked(rows, last - 80 - Rc + 40, 670));
    EXPECT_TRUE(Inked(rows, last - 80 - Rc + 30, 670));  // the upright
    EXPECT_FALSE(Inked(rows, last - 80, 100));            // no first cross
}

}  // namespace
