// Where a nozzle's row lands in the staging plane, worked by hand from the
// head models' slot and stagger tables:
//   row = slot x W + data bit (+1 for the second Kyocera half)
//   first bit = the model's stagger u (x bits per pixel)
//   source start = the head's inked first bit, less the Kyocera stagger
//   columns int(X / 600 x k + 0.5) (k 264, 108, ... by nozzle mod 8).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "PassTestSupport.h"
#include "TransferTestSupport.h"
#include "engine/transfer/CKonicaTransfer.h"
#include "engine/transfer/StagingPlane.h"

namespace {

struct PlacementCase {
    const char* file;
    const char* model;  // replaces HeadManufacturer when set
    int xDpi, yDpi;
    int channel, group, nozzle;
    int row;      // staging row: slot x W + data bit
    int stagger;  // destination bit of the run's first bit
    int lead;     // source columns the head reads ahead (Kyocera)
    int usb = 0;  // UsbChannelsMode
};

const PlacementCase kPlacements[] = {
    // KM1024i, W 32, head 2c + g drives bit 2c + g... of MergeBit 1&0&0&1: head 0
    // bit 0, head 1 bit 1. Even nozzles of even groups and odd of odd: 720/30.
    {"KM1024i_8C.ini", nullptr, 720, 720, 0, 0, 0, 0 * 32 + 0, 24, 0},
    {"KM1024i_8C.ini", nullptr, 720, 720, 0, 0, 1, 1 * 32 + 0, 0, 0},
    {"KM1024i_8C.ini", nullptr, 720, 720, 0, 1, 1, 1 * 32 + 1, 24, 0},
    {"KM1024i_8C.ini", nullptr, 720, 720, 0, 1, 2, 2 * 32 + 1, 0, 0},
    // Head 5 (channel 2, group 1) has MergeBit 4&5: bit 5.
    {"KM1024i_8C.ini", nullptr, 720, 720, 2, 1, 100, 100 * 32 + 5, 0, 0},
    // SG1024-2C: nozzles 0..4 to slots 3, 2, 1, 0, 7; stagger 0, 158, 43, 201.
    {"KM1024i_8C.ini", "SG1024-2C", 720, 720, 0, 0, 0, 3 * 32, 0, 0},
    {"KM1024i_8C.ini", "SG1024-2C", 720, 720, 0, 0, 1, 2 * 32, 158, 0},
    {"KM1024i_8C.ini", "SG1024-2C", 720, 720, 0, 0, 2, 1 * 32, 43, 0},
    {"KM1024i_8C.ini", "SG1024-2C", 720, 720, 0, 0, 3, 0 * 32, 201, 0},
    {"KM1024i_8C.ini", "SG1024-2C", 720, 720, 0, 0, 4, 7 * 32, 0, 0},
    // Polaris, W 16, bit = head: f 0, 1, 2, 3 to slots 0, 1, 4, 5; 128, 129
    // to 2, 3. Even nozzles 400/25 = 16 bits on.
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 0, 0, 0, 0 * 16 + 0, 16, 0},
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 0, 0, 1, 1 * 16 + 0, 0, 0},
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 0, 1, 2, 4 * 16 + 1, 16, 0},
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 1, 0, 3, 5 * 16 + 2, 0, 0},
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 1, 1, 128, 2 * 16 + 3, 16, 0},
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 4, 1, 129, 3 * 16 + 9, 0, 0},
    // With UsbChannelsMode 1 at W 16 the slots of a pair swap: 0, 1 to 1, 0.
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 0, 0, 0, 1 * 16 + 0, 16, 0, 1},
    {"Polaris512_CMYKW.ini", nullptr, 400, 800, 0, 0, 1, 0 * 16 + 0, 0, 0, 1},
    // Kyocera, W 32, head h drives bit 2h: nozzle 700 is slot 36 on bit + 1.
    // Even head 0, nozzle 0 reads 264 columns ahead at 600 dpi, 317 at 720;
    // odd head 1, nozzle 1 reads 264 - 108 = 156 ahead; nozzle 700 (mod 8: 4) 244.
    {"KyoceraKJ4A_CMYK.ini", nullptr, 600, 1200, 0, 0, 0, 0 * 32 + 0, 0, 264},
    {"KyoceraKJ4A_CMYK.ini", nullptr, 720, 1200, 0, 0, 0, 0 * 32 + 0, 0, 317},
    {"KyoceraKJ4A_CMYK.ini", nullptr, 600, 1200, 0, 1, 1, 1 * 32 + 2, 0, 156},
    {"KyoceraKJ4A_CMYK.ini", nullptr, 600, 1200, 0, 0, 700, 36 * 32 + 1, 0, 244},
    // Ricoh, W 64: slot = nozzle; head 3 (channel 1, group 1) drives bit 9.
    {"RicohGen5_CMYK2WV.ini", nullptr, 600, 1200, 1, 1, 5, 5 * 64 + 9, 0, 0},
};

class StagingTest : public TransferTest {
protected:
    // The band prepared without a loader (full windows), an empty plane of
    // the job's shape, and one source bit inked `offset` bits after where
    // nozzle j of group g starts reading.
    void Prepare(const PlacementCase& c) {
        CGlobalParam& p = Load(c.file);
        if (c.model != nullptr) p.HeadManufacturer = c.model;
        p.UsbChannelsMode = c.usb;
        p.NumOfWhiteInUse = p.WhiteColorNo;
        SetTask(c.xDpi, c.yDpi);
        Build();
        CDataTransfer& t = Transfer(c.channel);
        t.PrepareBand(0, 0, 0);
        const int slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
        ASSERT_TRUE(plane.Allocate(slots * p.OutputBitWidth,
                                   StagingPlane::RowPitch(t.m_nWindowBits + 512)));
    }

    StagingPlane plane;
};

TEST_F(StagingTest, NozzlesLandOnTheirSlotBitAndStagger) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.model ? c.model : "") + " ch " +
                     std::to_string(c.channel) + " g " + std::to_string(c.group) + " j " +
                     std::to_string(c.nozzle) + " x " + std::to_string(c.xDpi));
        job.reset();
        Prepare(c);
        CGlobalParam& p = *CGlobalParam::GetInstance();
        auto& t = static_cast<CKonicaTransfer&>(Transfer(c.channel));
        const int h = p.FindHeadIndex(c.channel, c.group);
        int V = 0;
        const int row = t.GetNozzleSourceRow(c.group, c.nozzle, h, &V);
        ASSERT_GE(row, 0);
        const int start = t.m_pHeads[static_cast<std::size_t>(c.group)].m_nCurFwdFirst - c.lead;
        ASSERT_GT(start, 0);
        constexpr int kOffset = 40;
        SetBit(t.m_ppRows[row], start + kOffset);
        t.ConvertHeadRows(plane, 0, 0);
        const std::vector<PlaneBit> bits = SetBits(plane);
        ASSERT_EQ(bits.size(), 1u);
        EXPECT_EQ(bits[0].row, c.row);
        EXPECT_EQ(bits[0].bit, c.stagger + kOffset);
    }
}

// The plane's pitch is the one stride of writer and reader: a plane of any
// pitch gets the same bits at row x pitch, and the job's plane holds every
// row the transposition reads at no less than the window's bytes.
TEST_F(StagingTest, WriterUsesThePlanesOwnPitch) {
    const PlacementCase& c = kPlacements[1];
    Prepare(c);
    auto& t = static_cast<CKonicaTransfer&>(Transfer(0));
    int V = 0;
    const int row = t.GetNozzleSourceRow(0, 1, 0, &V);
    SetBit(t.m_ppRows[row], t.m_pHeads[0].m_nCurFwdFirst + 9);
    StagingPlane wide;
    ASSERT_TRUE(wide.Allocate(plane.Rows(), plane.RowBytes() + 4 * 64));
    t.ConvertHeadRows(plane, 0, 0);
    t.ConvertHeadRows(wide, 0, 0);
    EXPECT_TRUE(GetBit(plane.Data() + std::size_t{32} * plane.RowBytes(), 9));
    EXPECT_TRUE(GetBit(wide.Data() + std::size_t{32} * wide.RowBytes(), 9));

    for (int columns : {2048 * 8, 15680, 100, 64 * 8 * 2}) {
        const int pitch = StagingPlane::RowPitch(columns);
        EXPECT_GE(pitch, (columns + 7) / 8);
        EXPECT_EQ(pitch % 64, 0);
        EXPECT_EQ(pitch / 64 % 2, 1) << columns;  // never a power-of-two stride
    }
    GeometryJob& j = Job();
    j.m_pParam->OutputBitWidth = 32;
    ASSERT_TRUE(j.AllocateBandsForTest());
    const int columns = t.m_nWindowBits + 2 * (720 / 30);
    EXPECT_EQ(j.m_staging.Rows(), 1024 * 32);
    EXPECT_GE(j.m_staging.RowBytes(), columns / 8);
    EXPECT_GE(static_cast<int64_t>(j.m_staging.Bytes()), int64_t{columns / 8} * 32 * 1024);
}

// A pass clears exactly what the pass before wrote: every write was
// recorded, and bytes no copy touched are left as they are.
TEST_F(StagingTest, OnlyTouchedSpansAreCleared) {
    Prepare(kPlacements[0]);
    auto& t = static_cast<CKonicaTransfer&>(Transfer(0));
    for (int r = 0; r < t.m_nBandRows; ++r) std::memset(t.m_ppRows[r], 0xA5, static_cast<std::size_t>(t.m_nRowBytes));
    t.ConvertHeadRows(plane, 0, 0);
    // A byte of a row no head drives: never written, never cleared.
    unsigned char* untouched = plane.Row(31) + 3;
    *untouched = 0x5A;
    plane.ClearTouched();
    *untouched = 0;
    EXPECT_TRUE(std::all_of(plane.Data(), plane.Data() + plane.Bytes(), [](unsigned char b) { return b == 0; }));
    *untouched = 0x5A;
    t.ConvertHeadRows(plane, 0, 0);
    plane.ClearTouched();
    EXPECT_EQ(*untouched, 0x5A);
}

}  // namespace
