// Feather masking of the older form's band rows: the overlap rows of a pass
// are saved and masked in place, and the saved rows written back after the
// conversion.
#include <gtest/gtest.h>

#include <cstring>

#include "PassTestSupport.h"
#include "TransferTestSupport.h"
#include "engine/transfer/CSpectroTransfer.h"

namespace {

// Checks the feather masking of a pass as a round trip: a band of solid 0xFF rows is masked by
// CopyAndMaskPassRows, inspected, then passed to CopyPassRows, which puts the saved rows back. Two
// mask values tell the two row sets apart, 0x0F for the pass's first rows and 0xF0 for its overlap
// rows. The overlap of 100 rows far exceeds the 4 rows masked, so virtual rows 0 to 3 and 100 to
// 103 never coincide.
constexpr int kCount = 4;
constexpr int kOverlap = 100;

class FeatherRowsTest : public TransferTest {
protected:
    CDataTransfer& Prepared() {
        CGlobalParam& p = Load("KM512_UVUSB.ini");
        SetTask(720, 720);
        loader = std::make_unique<FakeLoader>(&p);
        GeometryJob& j = Job();
        j.m_pLoader = loader.get();
        j.m_Feather.FeatherMode = 0;
        j.m_nOverlapRows = kOverlap;
        j.InitTransfers(0.0);
        CDataTransfer& t = Transfer(1);
        EXPECT_TRUE(j.m_FeatherMask.Init(kCount, 16, true, false, false));
        for (int i = 0; i < kCount; ++i) {
            std::memset(j.m_FeatherMask.SetA(i), 0x0F, 16);
            std::memset(j.m_FeatherMask.SetB(i), 0xF0, 16);
        }
        // With every bit set beforehand, a masked row reads exactly as its mask and an untouched
        // one stays 0xFF.
        for (int r = 0; r < t.m_nBandRows; ++r) std::memset(t.m_ppRows[r], 0xFF, static_cast<std::size_t>(t.m_nRowBytes));
        return t;
    }
    // Looks at 16 bytes, the length filled in each mask row.
    static bool All(const unsigned char* row, unsigned char value) {
        for (int b = 0; b < 16; ++b)
            if (row[b] != value) return false;
        return true;
    }

    // The job is given only the raw pointer, so the fixture has to own the loader while the
    // transfers use it.
    std::unique_ptr<FakeLoader> loader;
};

// Virtual rows run through the groups of a level before the next nozzle.
TEST_F(FeatherRowsTest, VirtualRowsCycleThroughTheGroups) {
    CDataTransfer& t = Prepared();
    for (int k = 0; k < 4; ++k) {
        const HeadRowRecord& head = t.m_pHeads[static_cast<std::size_t>(k % 2)];
        // With two groups, k = 3 is nozzle 1 of group 1.
        const int row = head.m_pNozzleRow[static_cast<std::size_t>(k / 2)];
        EXPECT_EQ(t.GetVirtualRow(k, 0), t.m_ppRows[row] + t.m_nImageStart) << k;
    }
    // Overlap row i at offset f is virtual row i + f + overlap, here 103.
    EXPECT_EQ(t.GetOverlapRow(1, 2), t.GetVirtualRow(1 + 2 + kOverlap, 0));
}

TEST_F(FeatherRowsTest, MaskedThenRestoredExceptTheOverlapRows) {
    CDataTransfer& t = Prepared();
    ASSERT_EQ(t.CopyAndMaskPassRows(1, kCount), 0);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_TRUE(All(t.GetVirtualRow(i, 0), 0x0F)) << i;
        EXPECT_TRUE(All(t.GetOverlapRow(i, 0), 0xF0)) << i;
    }
    // The first row past the count must stay unmasked.
    EXPECT_TRUE(All(t.GetVirtualRow(kCount, 0), 0xFF));
    ASSERT_EQ(t.CopyPassRows(1, kCount), 0);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_TRUE(All(t.GetVirtualRow(i, 0), 0xFF)) << i;
        // Restoring leaves the overlap rows masked; only the first rows return to 0xFF.
        EXPECT_TRUE(All(t.GetOverlapRow(i, 0), 0xF0)) << i;
    }
}

TEST_F(FeatherRowsTest, NothingWithoutRowsModeOrLoader) {
    CDataTransfer& t = Prepared();
    EXPECT_EQ(t.CopyAndMaskPassRows(1, 0), -1);
    EXPECT_EQ(t.CopyAndMaskPassRows(4, kCount), -1);
    t.m_pLoader = nullptr;
    EXPECT_EQ(t.CopyAndMaskPassRows(1, kCount), -1);
    // Checked after all three refusals, so a call that returned -1 but still masked a row would
    // show here.
    EXPECT_TRUE(All(t.GetVirtualRow(0, 0), 0xFF));
    EXPECT_TRUE(All(t.GetOverlapRow(0, 0), 0xFF));
}

// Style 5's white zone F5 restores its overlap rows too.
TEST_F(FeatherRowsTest, StyleFiveWhiteZoneRestoresItsOverlapRows) {
    CGlobalParam& p = Load("Polaris512_CMYKW.ini");
    p.IfPrintWhite = 1;
    p.WhiteHeadPrintStyle = 5;
    SetTask(400, 800);
    loader = std::make_unique<FakeLoader>(&p);
    GeometryJob& j = Job();
    j.m_pLoader = loader.get();
    j.m_Feather.FeatherMode = 0;
    j.m_nOverlapRows = kOverlap;
    j.InitTransfers(0.0);
    CDataTransfer& t = Transfer(4);
    ASSERT_TRUE(j.m_FeatherMask.Init(kCount, 16, true, false, false));
    for (int i = 0; i < kCount; ++i) std::memset(j.m_FeatherMask.SetB(i), 0xF0, 16);
    for (int r = 0; r < t.m_nBandRows; ++r) std::memset(t.m_ppRows[r], 0xFF, static_cast<std::size_t>(t.m_nRowBytes));
    // Integer division comes first: 256 / 5 = 51, so F5 = 102 and 3 * F5 = 306.
    const int F5 = (256 / 5) * 2;
    EXPECT_EQ(t.CopyAndMaskPassRows(1, kCount), 0);
    EXPECT_TRUE(All(t.GetOverlapRow(0, F5), 0xF0));
    EXPECT_TRUE(All(t.GetOverlapRow(0, 3 * F5), 0xF0));
    EXPECT_EQ(t.CopyPassRows(1, kCount), 0);
    EXPECT_TRUE(All(t.GetOverlapRow(0, F5), 0xFF));
    // The zone at 3 * F5 keeps its mask, unlike the one at F5.
    EXPECT_TRUE(All(t.GetOverlapRow(0, 3 * F5), 0xF0));
}

}  // namespace
