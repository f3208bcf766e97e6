// Band geometry of the sample printer models, worked by hand:
//   spread = int((max HeadHoriPosList + model extra) / 25.4 x X dpi) [x bits] / 8 + 1
//   rows = HeadHoleNo x interlace x GroupNo, row bytes = line + 2 M (+ strips)
//   window bits = 8 x (line + M (+ strips)), first window bit = 8 x spread
//   nozzle n at rFirst - n x step, rFirst = last row - interlace x verPos
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TransferTestSupport.h"
#include "engine/transfer/CKonicaTransfer.h"
#include "engine/transfer/CSpectroTransfer.h"

namespace {

struct NozzleProbe {
    int channel, group, nozzle;
    int V, row;
};

struct LayoutCase {
    const char* file;
    int xDpi, yDpi, bits, lineBytes;
    int interlace, nozzleRows, spreadBytes, rowBytes, windowBits, windowFirstBit;
    NozzleProbe probe;
    int probeFwdFirst;  // window of the probed head: first bit - its position
};

const LayoutCase kLayouts[] = {
    // 270 + 0.846 mm at 720 dpi: 7677 bits, 960 bytes. Group 1 ink order 1,
    // step 2: nozzle 100 at 2047 - 1 - 200. Head 1 sits at 18 mm (510 bits).
    {"KM1024i_8C.ini",
     720,
     720,
     1,
     1000,
     1,
     2048,
     960,
     2920,
     15680,
     7680,
     {0, 1, 100, 100, 1846},
     7680 - 510},
    // 97.5 + 12.176 mm at 600 dpi: 2590 bits, 324 bytes, one more to make
    // 1001 + 325 even. Level 1 of two: 5311 - 2 x 1328. Head 1 at 7.5 mm: 177.
    {"KyoceraKJ4A_CMYK.ini",
     600,
     1200,
     1,
     1001,
     2,
     5312,
     325,
     1651,
     10608,
     2600,
     {0, 1, 0, 0, 2655},
     2600 - 177},
    // 202.5 + 1.016 mm at 400 dpi: 3204 bits, 401 bytes. White channel 4,
    // group 1 (head 9, order 1), step 4: 1023 - 2 - 40. Head 9: 3188 bits.
    {"Polaris512_CMYKW.ini",
     400,
     800,
     1,
     1000,
     2,
     1024,
     401,
     1802,
     11208,
     3208,
     {4, 1, 10, 10, 981},
     3208 - 3188},
    // 260 mm at 1200 dpi, 2 bits: 12283 x 2 bits, 3071 bytes. Head 11 (odd) is
    // read in reverse: nozzle 0 is V 1279 at 2558 - 2 x 1279. Head 11 at 220 mm:
    // 10393 x 2 bits.
    {"RicohGen5_CMYK2WV.ini",
     1200,
     1200,
     2,
     1000,
     1,
     2560,
     3071,
     7142,
     32568,
     24568,
     {5, 1, 0, 1279, 0},
     24568 - 20786},
    // 176 mm at 720 dpi: 4988 bits, 624 bytes. Odd groups reversed: head 5
    // nozzle 0 is V 511 at 1022 - 2 x 511. Head 5 at 80 mm: 2267 bits.
    {"KM512_UVUSB.ini",
     720,
     720,
     1,
     1000,
     1,
     1024,
     624,
     2248,
     12992,
     4992,
     {2, 1, 0, 511, 0},
     4992 - 2267},
};

class LayoutTest : public TransferTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, BandGeometryAndNozzleRowsOfTheSampleModel) {
    const LayoutCase& c = GetParam();
    CGlobalParam& p = Load(c.file);
    SetTask(c.xDpi, c.yDpi, c.bits);
    task.m_nBytesPerRow = c.lineBytes;
    CDataTransfer& t = Build();
    EXPECT_EQ(Job().m_pTransfers.size(), static_cast<std::size_t>(p.ColorNo));
    EXPECT_EQ(t.m_nInterlace, c.interlace);
    EXPECT_EQ(t.GetNozzleRows(), c.nozzleRows);
    EXPECT_EQ(t.GetLastRow(), c.nozzleRows - 1);
    EXPECT_EQ(t.m_nBandRows, c.nozzleRows);
    EXPECT_EQ(t.m_nSpreadBytes, c.spreadBytes);
    EXPECT_EQ(t.m_nRowBytes, c.rowBytes);
    EXPECT_EQ(t.GetWindowBits(), c.windowBits);
    EXPECT_EQ(Job().GetWindowBits(), c.windowBits);
    EXPECT_EQ(t.m_nWindowFirstBit, c.windowFirstBit);
    EXPECT_EQ(t.m_nWindowLastBit, c.windowFirstBit + c.windowBits - 1);
    EXPECT_EQ(t.m_nImageStart, c.spreadBytes);
    EXPECT_EQ(t.m_nLeftStripBit, -1);
    EXPECT_EQ(t.m_nRightStripBit, -1);

    const NozzleProbe& n = c.probe;
    CDataTransfer& channel = Transfer(n.channel);
    const int h = p.FindHeadIndex(n.channel, n.group);
    int V = -1;
    EXPECT_EQ(channel.GetNozzleSourceRow(n.group, n.nozzle, h, &V), n.row);
    EXPECT_EQ(V, n.V);
    const HeadRowRecord& head = channel.m_pHeads.at(static_cast<std::size_t>(n.group));
    EXPECT_EQ(head.m_nHead, h);
    EXPECT_EQ(head.m_nFwdFirst, c.probeFwdFirst);
    EXPECT_EQ(head.m_nFwdLast, c.probeFwdFirst + c.windowBits - 1);
    EXPECT_EQ(head.m_nRevLast,
              c.windowFirstBit + c.windowBits - 1 - (c.windowFirstBit - c.probeFwdFirst));
    EXPECT_EQ(head.m_nCurFwdFirst, -1);
}

INSTANTIATE_TEST_SUITE_P(Samples, LayoutTest, ::testing::ValuesIn(kLayouts));

TEST_F(TransferTest, TheFormFollowsTheBoardVersion) {
    Load("KM512_UVUSB.ini");
    SetTask(720, 720);
    Build();
    EXPECT_NE(dynamic_cast<CSpectroTransfer*>(&Transfer(0)), nullptr);
    job.reset();
    Load("KM1024i_8C.ini");
    SetTask(720, 720);
    Build();
    EXPECT_NE(dynamic_cast<CKonicaTransfer*>(&Transfer(0)), nullptr);
}

// The older form makes one object per plane of the job when white is not printed.
TEST_F(TransferTest, OlderBoardsMakeOneObjectPerPlaneOfTheJob) {
    Load("KM512_UVUSB.ini");
    SetTask(720, 720);
    task.m_nPlanes = 4;
    Build();
    EXPECT_EQ(Job().m_pTransfers.size(), 4u);
}

// Two levels, interlace 2, 1328 nozzles: the level-1 head's rows lie
// interlace x column / 2 = 2 x 1328 below the level-0 head's of the same order.
TEST_F(TransferTest, UpperLevelHeadsLieHalfAColumnBelow) {
    Load("KyoceraKJ4A_CMYK.ini");
    SetTask(600, 1200);
    CDataTransfer& t = Build();
    const std::vector<int>& level0 = t.m_pHeads[0].m_pNozzleRow;
    const std::vector<int>& level1 = t.m_pHeads[1].m_pNozzleRow;
    ASSERT_EQ(level0.size(), 1328u);
    for (std::size_t n : {0u, 1u, 700u, 1327u}) {
        EXPECT_EQ(level0[n], 5311 - 2 * static_cast<int>(n));
        EXPECT_EQ(level1[n], level0[n] - 2656);
    }
    EXPECT_EQ(t.m_pHeads[1].m_nLevel, 1);
    EXPECT_EQ(t.m_pHeads[1].m_nVerPos, 1328);
}

// One level, four groups, interlace 2, 512 nozzles: nozzle n of the head of
// ink order k lies at last - 2k - 8n.
TEST_F(TransferTest, OneLevelHeadsInterleaveByInkOrder) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.ColorNo = 1;
    p.GroupNo = 4;
    p.HeadHoleNo = 512;
    p.HeadArrayOrder = {"0,0", "0,1", "0,2", "0,3"};
    p.HeadPrintInkOrder = {0, 2, 1, 3};
    p.HeadLevelList = {0, 0, 0, 0};
    p.MergeBit = {-1, 0, -1, 1, -1, 2, -1, 3};
    p.HeadHoriPosList = {0, 0, 0, 0};
    p.IsPrinted = {1, 1, 1, 1};
    p.InvalidateLookupCaches();
    SetTask(720, 1440);
    CDataTransfer& t = Build();
    const int last = 512 * 2 * 4 - 1;
    for (int g = 0; g < 4; ++g) {
        const int order = p.HeadPrintInkOrder[static_cast<std::size_t>(g)];
        for (int n : {0, 1, 511})
            EXPECT_EQ(
                t.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow[static_cast<std::size_t>(n)],
                last - 2 * order - 8 * n)
                << g << " " << n;
    }
}

// Reading a head in reverse for the white rows: the Kyocera head 0 (read in
// reverse, nozzle 0 is V 1327) has verPos 0 + 1328 x (1 - 0) - 0 with white
// rows, rFirst 5311 - 2656 = 2655, and V 1327 is read at table index 0. The
// band position counted from the last row is then column - 1 - p(V):
// 2655 = 5311 - 2 x (2655 - 1327).
TEST_F(TransferTest, WhiteRowsMirrorTheRowsButNotTheNozzleIndex) {
    CGlobalParam& p = Load("KyoceraKJ4A_CMYK.ini");
    SetTask(600, 1200);
    int V = -1;
    EXPECT_EQ(Build().GetNozzleSourceRow(0, 0, 0, &V), 2657);
    EXPECT_EQ(V, 1327);
    job.reset();
    p.WhiteRowMode = 1;
    V = -1;
    EXPECT_EQ(Build().GetNozzleSourceRow(0, 0, 0, &V), 2655);
    EXPECT_EQ(V, 1327);
    EXPECT_EQ(Transfer(0).NozzlePosition(V, 0), 1327);
}

}  // namespace

// The words a pass hands the board are its columns' and no more: a word a
// nozzle slot, two where the older boards' layout spreads a 128-nozzle
// head's nozzles over two slots (the conversion's stride). A later board's
// 128-nozzle heads take a slot a nozzle like any other: twice the words
// would hand the next pass this one's tail.
TEST_F(TransferTest, APassHandsOverTheWordsOfItsColumns) {
    struct Case {
        const char* file;
        int nozzles, printVer, colours, groups;
        int columnUnits;
    };
    const Case cases[] = {
        {"KM1024i_8C.ini", 1024, 3, 8, 2, 1024},
        {"KM1024i_8C.ini", 128, 3, 8, 2, 128},
        {"RicohGen5_CMYK2WV.ini", 128, 5, 7, 2, 128},
        {"KM512_UVUSB.ini", 512, 2, 6, 2, 512},
        // Group-spread six colours, spread four: two slots a nozzle.
        {"KM512_UVUSB.ini", 128, 2, 6, 2, 256},
        {"KM512_UVUSB.ini", 128, 2, 4, 1, 256},
        // Version 1's four colours in three groups move nozzles by one slot.
        {"KM512_UVUSB.ini", 128, 1, 4, 3, 128},
        {"KM512_UVUSB.ini", 128, 2, 4, 3, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.nozzles) + " nozzles, version " +
                     std::to_string(c.printVer) + ", " + std::to_string(c.colours) + "x" +
                     std::to_string(c.groups));
        job.reset();
        CGlobalParam& p = Load(c.file);
        p.HeadHoleNo = c.nozzles;
        p.PrintVer = c.printVer;
        p.ColorNo = c.colours;
        p.GroupNo = c.groups;
        SetTask(720, 720);
        EXPECT_EQ(Job().ColumnUnits(), c.columnUnits);
        EXPECT_EQ(Job().PassUnits(40), 40 * c.columnUnits);
    }
}
