// The VerOffset media step tests: step rows, passes, feeds and the segments
// drawn, worked out by hand on the offset sample model (2 x 1024 nozzles,
// PASS list 2 3 4 6 8 9 12 16, feather rows 0 32 64 128 256).

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CVerOffsetStepCheck.h"
#include "testprint/CVerOffsetStepSmartTest.h"
#include "testprint/CVerOffsetStepTest.h"

namespace {

using VerOffsetStepsTest = TestPrintTest;

TEST_F(VerOffsetStepsTest, StepTestRowsPassesAndFeeds) {
    struct Case {
        int passIndex, stepRows;
    };
    // Sr = (int)(2048 / p + 0.5).
    for (const Case& c : {Case{0, 1024}, Case{1, 683}, Case{3, 341}}) {
        SCOPED_TRACE(c.passIndex);
        Model(kVerOffsetModel);
        task.m_nPassIndex = c.passIndex;
        CVerOffsetStepTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, 4);
        EXPECT_EQ(t.m_nStepRows, c.stepRows);
        EXPECT_EQ(t.GetPassStep(0), c.stepRows);
        // The two feeds of a pair add up to the full 2048 rows whatever the pass count, for
        // example 683 + 1365.
        EXPECT_EQ(t.GetPassStep(1), 2048 - c.stepRows);
        EXPECT_EQ(t.GetPassStep(2), c.stepRows);
        EXPECT_EQ(t.GetPassStep(3), 2048 - c.stepRows);
        // Past the four printed passes the feed is 1024 and no longer follows the step rows.
        EXPECT_EQ(t.GetPassStep(6), 1024);
    }
    Model(kVerOffsetModel);
    // The PASS list has eight entries, so index 20 has no pass count to read; the object then has
    // zero passes and a reason.
    task.m_nPassIndex = 20;
    CVerOffsetStepTest outside(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(outside.m_nPassNum, 0);
    EXPECT_FALSE(outside.RefusalReason().empty());
}

TEST_F(VerOffsetStepsTest, StepTestFirstTwoColoursOnly) {
    Model(kVerOffsetModel);
    CVerOffsetStepTest& t = Build<CVerOffsetStepTest>();
    for (int pass = 0; pass < 4; ++pass) {
        DrawPass(t, pass);
        // Each colour takes two passes in turn: 0 and 1 belong to channel 0, 2 and 3 to channel 1.
        // Every other channel must stay blank.
        const int drawing = pass / 2;
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(InkedDots(t.Channel(c)).empty(), c != drawing) << pass << " " << c;
    }
    // First part of R1 (pass 2): six lines 10 rows apart from last - 20, ticks
    // 255 apart, 81 dots each; the second part (pass 3) shifted by i - 10 rows.
    DrawPass(t, 2);
    CDataTransfer& one = t.Channel(1);
    const int last = one.GetLastRow();
    for (int i : {0, 10, 20})
        for (int j = 0; j < 6; ++j) {
            EXPECT_TRUE(Inked(one, last - 20 - 10 * j, 255 * i));
            EXPECT_TRUE(Inked(one, last - 20 - 10 * j, 255 * i + 80));
            EXPECT_FALSE(Inked(one, last - 20 - 10 * j, 255 * i + 81));
        }
    DrawPass(t, 3);
    const int Sr = t.m_nStepRows;
    for (int i : {0, 10, 20}) {
        // The feed of Sr rows after pass 2 makes up for the Sr in this row. Tick 10 therefore
        // lands on the first part's line at last - 20, and each tick away from it is one row
        // further off: tick 0 lies at last - Sr - 10, tick 20 at last - Sr - 30.
        const int row = last - (Sr + 20) - (i - 10);
        // These ticks start 75 columns after those of the first part, so the two overlap in
        // columns 75 to 80 of each tick and can be compared there.
        EXPECT_TRUE(Inked(one, row, 255 * i + 75));
        EXPECT_TRUE(Inked(one, row, 255 * i + 155));
        EXPECT_FALSE(Inked(one, row, 255 * i + 74));
    }
}

TEST_F(VerOffsetStepsTest, QuickStepBarsOfR0AndR1) {
    CGlobalParam& p = Model(kVerOffsetModel);
    CVerOffsetStepSmartTest& t = Build<CVerOffsetStepSmartTest>();
    EXPECT_EQ(t.m_nPassNum, 2);
    EXPECT_EQ(task.m_nBytesPerRow, 400);
    EXPECT_EQ(t.m_nStep, 512);  // (int)(1024 / 2 + 0.5): one head, not two
    EXPECT_EQ(t.GetPassStep(0), 1024);
    DrawPass(t, 0);
    // Nozzles 1024 - 512 - 512 .. 1024 - 512 - 2 of group 0 from X2 = 20 to
    // 520; R1 one pitch (3 x 500 + 16) further.
    std::set<Dot> zero, one;
    for (int n = 0; n <= 510; ++n)
        for (int x = 0; x <= 500; ++x) {
            // Both column ends are inked, making 501 columns. The second channel starts at 20 +
            // 1516 = 1536.
            zero.emplace(0, n, 20 + x);
            one.emplace(0, n, 1536 + x);
        }
    EXPECT_EQ(InkedDots(t.Channel(0)), zero);
    EXPECT_EQ(InkedDots(t.Channel(1)), one);
    for (int c = 2; c < 8; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;

    p.ColorNo = 6;
    // The constructor writes the row width into the shared task, so each new object replaces the
    // 400 set for t. The width does not simply grow with the colours: 8 give 400, 6 give 600 and 5
    // give 800.
    CVerOffsetStepSmartTest six(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(task.m_nBytesPerRow, 600);
    p.ColorNo = 5;
    CVerOffsetStepSmartTest five(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(task.m_nBytesPerRow, 800);
}

TEST_F(VerOffsetStepsTest, QuickStepSkipsAWhiteR1) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    // This must be set before Build. Five whites out of six channels leave channel 0 as the only
    // colour.
    p.WhiteColorNo = 5;  // one colour channel; R1 is white
    CVerOffsetStepSmartTest& t = Build<CVerOffsetStepSmartTest>();
    DrawPass(t, 0);
    EXPECT_FALSE(InkedDots(t.Channel(0)).empty());
    EXPECT_TRUE(InkedDots(t.Channel(1)).empty());
}

TEST_F(VerOffsetStepsTest, StepCheckStepsPassesAndShift) {
    struct Case {
        int passIndex, feather, step, passes, shift;
    };
    // Sq = (2048 - F) / p; Sh = 330 / (p - 1).
    const Case cases[] = {
        {0, 0, 1024, 2, 330}, {3, 0, 341, 6, 66}, {3, 2, (2048 - 64) / 6, 6, 66},
        {7, 4, (2048 - 256) / 16, 16, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passIndex * 10 + c.feather);
        Model(kVerOffsetModel);
        task.m_nPassIndex = c.passIndex;
        CVerOffsetStepCheck t(&host, &task, 1.0, 0, &glyphs);
        t.m_nStepFeatherIndex = c.feather;
        // The feather index is changed after construction, so ApplyStepChoice has to run before
        // the step, passes and shift are read.
        t.ApplyStepChoice();
        t.PreparePrint();
        EXPECT_TRUE(t.RefusalReason().empty()) << t.RefusalReason();
        EXPECT_EQ(task.m_nBytesPerRow, 600);
        EXPECT_EQ(t.m_nStep, c.step);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(t.m_nPassShift, c.shift);
        EXPECT_EQ(t.GetPassStep(0), c.step);
        EXPECT_EQ(t.GetPassStep(c.passes - 1), c.step);
        // The feed after the last counted pass is the whole 2048 rows; the passes before it feed
        // one step each.
        EXPECT_EQ(t.GetPassStep(c.passes), 2048);
    }
    Model(kVerOffsetModel);
    CVerOffsetStepCheck t(&host, &task, 1.0, 0, &glyphs);
    // The feather list has five entries, so 5 is the first index outside it. The reason must name
    // the list that was overrun.
    t.m_nStepFeatherIndex = 5;
    t.ApplyStepChoice();
    EXPECT_EQ(t.m_nPassNum, 0);
    EXPECT_NE(t.RefusalReason().find("StepPass_FeatherLinesList["), std::string::npos);
}

TEST_F(VerOffsetStepsTest, StepCheckSegmentsClimbAndSkipRowsAboveTheBand) {
    CGlobalParam& p = Model(kVerOffsetModel);
    task.m_nPassIndex = 7;  // 16 passes of 128 rows
    CVerOffsetStepCheck& t = Build<CVerOffsetStepCheck>();
    // The rows worked out below all use a step of 128, so a different step ends the test here.
    ASSERT_EQ(t.m_nStep, 128);
    const int last = t.Channel(0).GetLastRow();
    // PrintVer 3: the row moves by min(Sq / 10, E) - Sq / 10 with E the
    // channel's vertical error of group 0.
    const int E0 = p.GetColorVerErrOffset(0, 0);
    const int E1 = p.GetColorVerErrOffset(1, 0);
    // Sq / 10 is 128 / 10 = 12. An error of 12 or more cancels out and leaves the row at last; an
    // error of 5 would put it at last - 7.
    EXPECT_EQ(t.SegmentRow(0, 0), last + std::min(12, E0) - 12);
    // Each pass climbs by one step, so pass 3 lies 3 x 128 = 384 rows higher, and the correction
    // uses channel 1's own error.
    EXPECT_EQ(t.SegmentRow(3, 1), last + std::min(12, E1) - 3 * 128 - 12);
    for (int b : {0, 5}) {
        DrawPass(t, b);
        const int g = t.SegmentRow(b, 0);
        CDataTransfer& zero = t.Channel(0);
        for (int i = 0; i <= 4; ++i) {
            // The segment repeats five times, 24 rows apart, and so spans 96 rows, less than one
            // step of 128. Each pass also moves 22 columns right, which puts pass 5 at column 110.
            const int row = g - 24 * i;
            EXPECT_TRUE(Inked(zero, row, 22 * b) && Inked(zero, row, 22 * b + 500));
            EXPECT_FALSE(Inked(zero, row, 22 * b + 501));
            EXPECT_TRUE(Inked(zero, row, 22 * b + 800) && Inked(zero, row, 22 * b + 1300));
        }
        // Halfway between two repeats the row is blank.
        EXPECT_FALSE(Inked(zero, g - 12, 22 * b));
        CDataTransfer& one = t.Channel(1);
        const int g1 = t.SegmentRow(b, 1);
        // Channel 1 has the same pair of segments 1600 columns further on, so its second one ends
        // at 1600 + 1300 = 2900.
        EXPECT_TRUE(Inked(one, g1, 22 * b + 1600) && Inked(one, g1, 22 * b + 2900));
        EXPECT_FALSE(Inked(one, g1, 22 * b + 1599));
        EXPECT_TRUE(InkedDots(t.Channel(2)).empty());
    }
    // A pass whose rows lie above the band draws nothing; one whose repeats
    // cross the top keeps the rows still inside.
    p.PrintVer = 2;
    const int top = last / 128;  // g = last - top x 128 is within 0 .. 127
    DrawPass(t, top);
    const int g = last - top * 128;
    EXPECT_TRUE(Inked(t.Channel(0), g, 22 * top));
    // Only the rows are gathered. How many of the five repeats stay inside depends on g: at g =
    // 50, rows 50, 26 and 2 remain and the other two fall above row 0.
    std::set<int> rows;
    for (const Dot& d : InkedDots(t.Channel(0))) rows.insert(std::get<1>(d));
    EXPECT_FALSE(rows.empty());
    // One pass further the first row is g - 128, which is negative for any g up to 127, and the
    // repeats lie higher still.
    DrawPass(t, top + 1);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
}

}  // namespace
