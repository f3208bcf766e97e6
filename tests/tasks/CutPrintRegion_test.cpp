// The cut request from the cut print dialog to the print start.

#include "tasks/CutPrintRegion.h"

#include <gtest/gtest.h>

#include "engine/TaskItem.h"

TEST(CutPrintRegion, TheWholePreviewMirrored) {
    // 550 x 350 preview selected whole.
    const auto f = CutPrintRegion::FromSelection(0, 0, 550, 350, 550, 350);
    EXPECT_FLOAT_EQ(f.xFrom, 0.0f);
    EXPECT_FLOAT_EQ(f.xTo, 1.0f - 3.4f / 550.0f);
    EXPECT_FLOAT_EQ(f.yFrom, 0.0f);  // 1 - (350 + 0.85) / 350 is negative
    EXPECT_FLOAT_EQ(f.yTo, 1.0f - 4.25f / 350.0f);
}

TEST(CutPrintRegion, ARegionGivesTheTaskItsBytesAndRowsOnce) {
    // Left 110, top 70, 220 x 140 of 550 x 350: the right and lower parts of
    // the file, as the image is mirrored both ways.
    const auto f = CutPrintRegion::FromSelection(110, 70, 220, 140, 550, 350);
    EXPECT_FLOAT_EQ(f.xFrom, 1.0f - 330.0f / 550.0f);          // 0.4
    EXPECT_FLOAT_EQ(f.xTo, 1.0f - 113.4f / 550.0f);            // 0.793818
    EXPECT_FLOAT_EQ(f.yFrom, 1.0f - 210.85f / 350.0f);         // 0.397571
    EXPECT_FLOAT_EQ(f.yTo, 1.0f - 74.25f / 350.0f);            // 0.787857

    CutPrintRegion region;
    region.Request(f);
    TaskItem task;
    task.m_nBytesPerRow = 1001;
    task.m_nRows = 2001;
    task.m_bResume = 1;
    ASSERT_TRUE(region.ApplyTo(task));
    EXPECT_EQ(task.m_bCut, 1);
    EXPECT_EQ(task.m_bResume, 0);
    EXPECT_EQ(task.m_nCutFirstByte, 399);   // 1000 x 0.39999998, the float of 1 - 0.6
    EXPECT_EQ(task.m_nCutLastByte, 793);    // 1000 x 0.793818
    EXPECT_EQ(task.m_nCutFirstRow, 795);    // 2000 x 0.397571
    EXPECT_EQ(task.m_nCutLastRow, 1575);    // 2000 x 0.787857
    EXPECT_NEAR(task.m_fCutWidth, 0.393818f, 1e-5);
    EXPECT_NEAR(task.m_fCutHeight, 0.390286f, 1e-5);
    EXPECT_FALSE(region.IsSet());

    // The next print start finds no request: the task prints whole.
    EXPECT_FALSE(region.ApplyTo(task));
    EXPECT_EQ(task.m_bCut, 0);
    EXPECT_FLOAT_EQ(task.m_fCutWidth, 1.0f);
    EXPECT_FLOAT_EQ(task.m_fCutHeight, 1.0f);
}

TEST(CutPrintRegion, ClearKeepsOnlyTheLowerEnd) {
    CutPrintRegion region;
    region.Request({0.1f, 0.2f, 0.3f, 0.4f});
    region.Clear();
    EXPECT_FALSE(region.IsSet());
    const auto r = region.Region();
    EXPECT_EQ(r.xFrom, 0.0f);
    EXPECT_EQ(r.xTo, 0.0f);
    EXPECT_EQ(r.yFrom, 0.0f);
    EXPECT_EQ(r.yTo, 0.4f);
}
