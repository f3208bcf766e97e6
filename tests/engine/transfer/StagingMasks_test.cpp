// What the placing of rows keeps of a row: the column interleave of the pass
// count, the white shrink of the image's two ends and the reverse start.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PassTestSupport.h"
#include "TransferTestSupport.h"
#include "engine/transfer/CKonicaTransfer.h"

namespace {

class StagingMaskTest : public TransferTest {
protected:
    CKonicaTransfer& Prepared(const char* file, int xDpi, int yDpi, int bits) {
        CGlobalParam& p = Load(file);
        p.NumOfWhiteInUse = p.WhiteColorNo;
        SetTask(xDpi, yDpi, bits);
        Build();
        return static_cast<CKonicaTransfer&>(Transfer(0));
    }
    void NewPlane(CDataTransfer& t) {
        CGlobalParam& p = *CGlobalParam::GetInstance();
        ASSERT_TRUE(plane.Allocate((p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) * p.OutputBitWidth,
                                   StagingPlane::RowPitch(t.m_nWindowBits + 512)));
    }
    // The staging row of nozzle j of group g, as the bits of the pass's run.
    std::vector<bool> RunOf(CDataTransfer& t, int row) {
        std::vector<bool> bits(static_cast<std::size_t>(t.m_nPrintColumns));
        for (int b = 0; b < t.m_nPrintColumns; ++b) bits[static_cast<std::size_t>(b)] = GetBit(plane.Row(row), b);
        return bits;
    }

    StagingPlane plane;
};

// Eight passes of 2-bit data with the column interleave: every pixel prints
// whole (both of its bits) on exactly one of the eight passes.
TEST_F(StagingMaskTest, EightPassInterleaveKeepsWholePixels) {
    CKonicaTransfer& t = Prepared("KM1024i_8C.ini", 720, 720, 2);
    task.m_nPassValue = 8;
    task.m_nModeValue = 2;
    t.m_nPass = 8;
    t.PrepareBand(0, 0, 0);
    NewPlane(t);
    int V = 0;
    const int row = t.GetNozzleSourceRow(0, 1, 0, &V);  // nozzle 1: no stagger
    std::memset(t.m_ppRows[row], 0xFF, static_cast<std::size_t>(t.m_nRowBytes));
    ASSERT_EQ(t.m_pHeads[0].m_nCurFwdFirst % 2, 0);
    std::vector<int> printedOn(static_cast<std::size_t>(t.m_nPrintColumns / 2), -1);
    for (int pass = 0; pass < 8; ++pass) {
        plane.ClearTouched();
        t.ConvertHeadRows(plane, pass, 0);
        const std::vector<bool> run = RunOf(t, 1 * 32);
        for (std::size_t pixel = 0; pixel < printedOn.size(); ++pixel) {
            const bool high = run[2 * pixel], low = run[2 * pixel + 1];
            ASSERT_EQ(high, low) << "pass " << pass << " splits pixel " << pixel;
            if (!high) continue;
            EXPECT_EQ(printedOn[pixel], -1) << "pixel " << pixel << " printed twice";
            printedOn[pixel] = pass;
        }
    }
    for (std::size_t pixel = 0; pixel < printedOn.size(); ++pixel)
        ASSERT_NE(printedOn[pixel], -1) << "pixel " << pixel << " never printed";
}

// Two passes of 1-bit data: pass 0 keeps the even bits of each byte (0xAA),
// pass 1 the odd ones.
TEST_F(StagingMaskTest, TwoPassInterleaveAlternatesColumns) {
    CKonicaTransfer& t = Prepared("KM1024i_8C.ini", 720, 720, 1);
    task.m_nPassValue = 2;
    task.m_nModeValue = 2;
    t.m_nPass = 2;
    t.PrepareBand(0, 0, 0);
    NewPlane(t);
    int V = 0;
    const int row = t.GetNozzleSourceRow(0, 1, 0, &V);
    std::memset(t.m_ppRows[row], 0xFF, static_cast<std::size_t>(t.m_nRowBytes));
    const int start = t.m_pHeads[0].m_nCurFwdFirst;
    t.ConvertHeadRows(plane, 0, 0);
    for (int b = 0; b < 64; ++b) EXPECT_EQ(GetBit(plane.Row(32), b), (start + b) % 2 == 0) << b;
}

// The white shrink: WhiteShrinkRight clears the image's first Kr bits and
// WhiteShrinkLeft its last J bits (the names as the settings have them).
// 12.7 mm and 25.4 mm at 400 dpi: Kr 200, J 400.
TEST_F(StagingMaskTest, WhiteShrinkClearsTheImageEnds) {
    CGlobalParam& p = Load("Polaris512_CMYKW.ini");
    p.NumOfWhiteInUse = 1;
    p.WhiteShrinkRight = 12.7;
    p.WhiteShrinkLeft = 25.4;
    p.UsbChannelsMode = 0;
    SetTask(400, 800);
    Build();
    auto& t = static_cast<CKonicaTransfer&>(Transfer(4));  // the white channel
    t.PrepareBand(0, 0, 0);
    NewPlane(t);
    int V = 0;
    const int h = p.FindHeadIndex(4, 0);
    const int row = t.GetNozzleSourceRow(0, 1, h, &V);  // odd nozzle: no stagger
    std::memset(t.m_ppRows[row] + t.m_nImageStart, 0xFF, static_cast<std::size_t>(t.m_nLineBytes));
    t.ConvertHeadRows(plane, 0, 0);
    const int dstRow = 1 * 16 + 8;  // f 1 on slot 1, head 8 on bit 8
    const int imageAt = 8 * t.m_nImageStart - t.m_pHeads[0].m_nCurFwdFirst;
    const int imageBits = 8 * t.m_nLineBytes;
    ASSERT_GT(imageAt, 0);
    for (int b = 0; b < imageBits; ++b) {
        const bool kept = b >= 200 && b < imageBits - 400;
        ASSERT_EQ(GetBit(plane.Row(dstRow), imageAt + b), kept) << b;
    }
    // A pass narrower than the two widths together places nothing.
    plane.ClearTouched();
    t.m_nPrintColumns = 599;
    t.ConvertHeadRows(plane, 0, 0);
    EXPECT_TRUE(SetBits(plane).empty());
}

// Reverse passes start every group at its own last inked bit less group 0's
// width; a start that would read past the row is cut at the row's end.
TEST_F(StagingMaskTest, ReverseStartUsesGroupZerosWidthAndStaysInTheRow) {
    CKonicaTransfer& t = Prepared("KM1024i_8C.ini", 720, 720, 1);
    t.m_nDirection = 0;
    t.PrepareBand(0, 0, 0);
    NewPlane(t);
    HeadRowRecord& head1 = t.m_pHeads[1];
    int V = 0;
    const int row = t.GetNozzleSourceRow(1, 2, 1, &V);  // nozzle 2 of group 1: no stagger
    const int start = head1.m_nCurRevLast - t.m_nPrintColumns + 1;
    SetBit(t.m_ppRows[row], start + 5);
    t.ConvertHeadRows(plane, 0, 0);
    EXPECT_TRUE(GetBit(plane.Row(2 * 32 + 1), 5));

    // Group 1's window moved past the row's end: its run ends with the row.
    plane.ClearTouched();
    const int rowBits = 8 * t.m_nRowBytes;
    head1.m_nCurRevLast = rowBits + 100;
    std::memset(t.m_ppRows[row], 0xFF, static_cast<std::size_t>(t.m_nRowBytes));
    t.ConvertHeadRows(plane, 0, 0);
    const int from = head1.m_nCurRevLast - t.m_nPrintColumns + 1;
    int first = 0, end = 0;
    plane.TouchedSpan(2 * 32 + 1, &first, &end);
    EXPECT_EQ(end, (rowBits - from + 7) / 8);
    EXPECT_TRUE(GetBit(plane.Row(2 * 32 + 1), rowBits - from - 1));
    EXPECT_FALSE(GetBit(plane.Row(2 * 32 + 1), rowBits - from));
}

}  // namespace
