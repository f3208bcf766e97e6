// Band preparation per pass against a loader whose blank window the test
// sets: the row rotation, the loader's calls, the strip and the inked column
// ranges of blank skipping.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "PassTestSupport.h"
#include "TransferTestSupport.h"

namespace {

class BandPreparationTest : public TransferTest {
protected:
    CDataTransfer& Prepared(int direction, int ignoreBlank = 0) {
        CGlobalParam& p = Load("KM1024i_8C.ini");
        p.IgnoreBlank = ignoreBlank;
        SetTask(720, 720);
        task.m_nDirectionIndex = direction;
        loader = std::make_unique<FakeLoader>(&p);
        Job().m_pLoader = loader.get();
        Job().m_Feather.FeatherMode = 0;
        Job().InitTransfers(0.0);
        return Transfer(0);
    }
    std::vector<unsigned char*> Pointers(CDataTransfer& t) {
        return std::vector<unsigned char*>(t.m_ppRows, t.m_ppRows + t.m_nBandRows);
    }

    std::unique_ptr<FakeLoader> loader;
};

TEST_F(BandPreparationTest, RowsMoveOnByTheFeedAndTheLoaderFillsTheRest) {
    CDataTransfer& t = Prepared(0);
    const int N = t.m_nBandRows;
    const std::vector<unsigned char*> before = Pointers(t);

    t.PrepareBand(0, 7, 0);  // nothing moves; the loader writes no row, from N
    EXPECT_EQ(Pointers(t), before);
    ASSERT_EQ(loader->calls.size(), 1u);
    EXPECT_EQ(loader->calls[0].firstRow, N);
    EXPECT_EQ(loader->calls[0].lineCount, 0);
    EXPECT_EQ(loader->calls[0].xOffset, t.m_nImageStart);
    EXPECT_EQ(loader->calls[0].fillRows, 7);
    EXPECT_EQ(loader->calls[0].fileIndex, 0);

    t.PrepareBand(3, 0, 0);  // the rows that stay move 3 towards the start
    std::vector<unsigned char*> after = Pointers(t);
    for (int i = 0; i + 3 < N; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i + 3)]);
    EXPECT_EQ(std::set<unsigned char*>(after.begin(), after.end()).size(), static_cast<std::size_t>(N));
    EXPECT_EQ(loader->calls[1].firstRow, N - 3);
    EXPECT_EQ(loader->calls[1].lineCount, 3);

    t.PrepareBand(N, 0, 0);  // a whole band: every row is free
    EXPECT_EQ(loader->calls[2].firstRow, 0);
    EXPECT_EQ(loader->calls[2].lineCount, N);
}

TEST_F(BandPreparationTest, AdjustModesKeepTheirRows) {
    CDataTransfer& t = Prepared(0);
    CGlobalParam& p = *CGlobalParam::GetInstance();
    const int N = t.m_nBandRows;
    p.AdjustHoleNo = 5;  // interlace 1: o = 5
    p.AdjustHoleMode = 1;
    const std::vector<unsigned char*> before = Pointers(t);
    t.PrepareBand(4, 0, 0);
    std::vector<unsigned char*> after = Pointers(t);
    // i over 4 + 5 .. N - 6: rows 5 .. N - 10 take rows 9 .. N - 6.
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(after[5], before[9]);
    EXPECT_EQ(after[static_cast<std::size_t>(N - 10)], before[static_cast<std::size_t>(N - 6)]);
    EXPECT_EQ(after[static_cast<std::size_t>(N - 1)], before[static_cast<std::size_t>(N - 1)]);
    EXPECT_EQ(loader->calls.back().firstRow, N - 5 - 4);
}

TEST_F(BandPreparationTest, CopiesComposeWithTheirGaps) {
    Prepared(0);
    job.reset();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    SetTask(720, 720);
    task.m_nHoriCopies = 3;
    Job().m_pLoader = loader.get();
    Job().m_Feather.FeatherMode = 0;
    Job().InitTransfers(0.0);
    (void)p;
    Transfer(0).PrepareBand(10, 0, 0);
    ASSERT_EQ(loader->calls.size(), 1u);
    EXPECT_EQ(loader->calls[0].copyCount, 3);
    EXPECT_EQ(loader->calls[0].offsets, (std::vector<int>{0, 35, 35}));
}

// One direction: the first inked pass starts at its margin, the following
// ones where the one before started; a blank pass has no travel and the
// next inked pass starts at its margin again.
TEST_F(BandPreparationTest, OneDirectionBlankSkipping) {
    CDataTransfer& t = Prepared(1, 1);
    const HeadRowRecord& head = t.m_pHeads[0];
    const int WB = t.m_nWindowBits;
    loader->SetMargins({{10, 20}, {12, 20}});
    t.PrepareBand(0, 0, 0);
    EXPECT_EQ(head.m_nCurFwdFirst, head.m_nFwdFirst + 80);
    EXPECT_EQ(head.m_nCurFwdLast, head.m_nFwdLast - 160);
    EXPECT_EQ(t.m_nPrintColumns, WB - 240);
    EXPECT_EQ(t.m_bExtraSpan, 1);
    EXPECT_EQ(t.m_nExtraSpan, 80);

    loader->SetMargins({{12, 30}, {12, 30}});
    t.PrepareBand(0, 0, 0);
    EXPECT_EQ(head.m_nCurFwdFirst, head.m_nFwdFirst + 80);  // where pass 1 started
    EXPECT_EQ(head.m_nCurFwdLast, head.m_nFwdLast - 240);
    EXPECT_EQ(t.m_bExtraSpan, 0);

    loader->SetMargins({{1000, 1000}, {1000, 1000}});
    t.PrepareBand(0, 0, 0);
    EXPECT_EQ(t.m_bPassBlank, 1);
    EXPECT_EQ(t.m_nPrintColumns, 0);
    EXPECT_EQ(t.GetPassTravelPulses(), 0);
    EXPECT_EQ(t.m_pLastStart[0], -1);

    loader->SetMargins({{40, 0}, {40, 0}});
    t.PrepareBand(0, 0, 0);
    EXPECT_EQ(head.m_nCurFwdFirst, head.m_nFwdFirst + 320);
}

// Both directions: after a blank pass a pass starts at its margin; the next
// starts at the end of the one before, moved between the two windows by the
// difference of the errors. A mirrored task exchanges the margins.
TEST_F(BandPreparationTest, BothDirectionsFollowThePassBefore) {
    CDataTransfer& t = Prepared(0, 1);
    HeadRowRecord& head = t.m_pHeads[0];
    head.m_nPosErr = 3;
    head.m_nNegErr = -5;
    loader->SetMargins({{10, 20}, {10, 20}});
    t.m_nDirection = 1;
    t.PrepareBand(0, 0, 0);
    EXPECT_EQ(head.m_nCurFwdFirst, head.m_nFwdFirst + 80);
    EXPECT_EQ(head.m_nCurFwdLast, head.m_nFwdLast - 160);
    EXPECT_EQ(t.m_bExtraSpan, 1);

    t.m_nDirection = 0;
    t.PrepareBand(0, 0, 0);
    EXPECT_EQ(head.m_nCurRevLast, 3 - -5 + head.m_nCurFwdLast);
    EXPECT_EQ(head.m_nCurRevFirst, head.m_nRevFirst + 80);
    EXPECT_EQ(t.m_bExtraSpan, 0);
    // The extra span is the last group's.
    const HeadRowRecord& last = t.m_pHeads.back();
    EXPECT_EQ(t.m_nExtraSpan, last.m_nRevLast - last.m_nCurRevLast);

    job.reset();
    CDataTransfer& mirrored = Prepared(0, 1);
    task.m_nMirrorIndex = 1;
    loader->SetMargins({{10, 20}, {10, 20}});
    mirrored.PrepareBand(0, 0, 0);
    EXPECT_EQ(mirrored.m_nLeftBlank, 20);
    EXPECT_EQ(mirrored.m_nRightBlank, 10);
}

TEST_F(BandPreparationTest, StripOfThicknessOneUsesItsFourBytes) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.Strip = 1;
    p.StripPos = 0;
    p.StripTrueWidth = 20;
    p.StripWidth = 2;
    p.StripThickness = 1;
    p.UVLampCtrl = 0;
    SetTask(720, 720);
    GeometryJob& j = Job();
    j.m_Feather.FeatherMode = 0;
    j.m_pLoader = nullptr;
    j.InitTransfers(0.0);
    CDataTransfer& t = Transfer(1);
    t.m_bStrip = 1;
    const int e = t.RandomStripFill(0, 1, 1, nullptr);
    ASSERT_GT(e, 0);
    t.PrepareBand(0, 0, 0);
    const int left = 1 * e + t.m_nLeftStripBit / 8;
    std::set<int> seen;
    for (int r = 0; r < t.m_nBandRows; r += 97)
        for (int b = 0; b < e; ++b) seen.insert(t.m_ppRows[r][left + b]);
    EXPECT_EQ(seen, (std::set<int>{0xC3, 0x3C, 0xCC, 0x33}));
    EXPECT_EQ(t.m_ppRows[0][left - 1], 0);  // channel 0's share
    EXPECT_EQ(t.m_ppRows[0][left + e], 0);
}

}  // namespace
