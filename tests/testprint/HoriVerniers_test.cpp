// The bracket verniers of the horizontal alignment: widths, passes and feeds
// per layout, and tick positions worked out by hand.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorTestHori.h"
#include "testprint/CKM1024TestHori.h"
#include "testprint/CPolarisTestHoriNew.h"
#include "testprint/CxWhiteTestHori.h"
#include "testprint/CRowCrossTestHori.h"
#include "testprint/CTwoBitTestHori.h"
#include "testprint/CWCVTestHori.h"

namespace {

using HoriVerniersTest = TestPrintTest;

using Make = std::function<CTestPrintBase*(TestPrintHost*, TaskItem*, const GlyphSet*)>;
template <class T>
Make Maker() {
    return [](TestPrintHost* h, TaskItem* t, const GlyphSet* g) -> CTestPrintBase* {
        return new T(h, t, 1.0, 0, g);
    };
}

TEST_F(HoriVerniersTest, WidthsPassesAndFeedsPerLayout) {
    struct Case {
        const char* cls;
        const char* model;
        int colorNo, groups, bits;
        std::vector<int> levels;  // per head group (empty: all 0)
        int passes, bytesPerRow;
        std::map<int, int> feeds;  // pass -> rows; every other pass 0
    };
    // KM1024 / RowCross at r 1: scale 2 x 9 x 130 + 50 = 2390 columns, gap
    // 200, margins 2 x 20; a = 32 + 101 + 80 = 213.
    // TwoBit / WCV: scale 2 x 8 x 120 + 50 = 1970, gap 200; with H 512 a =
    // 32 + 96 + 5 + 40 = 173. EightColor: scale 2 x 8 x 90 + 30 = 1470, gap 120.
    const Case cases[] = {
        {"KM1024", "KM1024i_8C.ini", 8, 2, 1, {}, 8, (4 * 2390 + 3 * 200 + 40) / 8 + 2,
         {{3, 852}, {7, 2048}}},
        {"KM1024", "KM1024i_8C.ini", 4, 2, 1, {}, 8, 629, {{3, 852}, {7, 2048}}},
        {"KM1024", "KM1024i_8C.ini", 4, 4, 1, {}, 14, 629,
         {{3, 1704}, {7, 4096}, {9, 1704}, {11, 1704}}},
        {"KM1024", "KM1024i_8C.ini", 4, 1, 1, {}, 4, 629, {{3, 426}}},
        {"RowCross", "KM1024i_8C.ini", 4, 4, 1, {}, 8, (4 * 2390 + 3 * 200 + 40) / 8 + 2,
         {{3, 1704}, {7, 4096}}},
        {"RowCross", "KM1024i_8C.ini", 4, 2, 1, {}, 2, (4 * 2390 + 3 * 200 + 40) / 8 + 2, {}},
        {"RowCross", "KM1024i_8C.ini", 4, 8, 1, {}, 16, (4 * 2390 + 3 * 200 + 40) / 8 + 2,
         {{3, 3408}, {7, 8192}, {9, 3408}, {11, 3408}}},
        {"TwoBit", "KM512_UVUSB.ini", 4, 2, 1, {}, 8, 530, {{3, 692}, {7, 1024}}},
        {"TwoBit", "KM512_UVUSB.ini", 4, 2, 2, {}, 8, 1053, {{3, 692}, {7, 1024}}},
        {"TwoBit", "KM512_UVUSB.ini", 4, 6, 1, {}, 22, 530,
         {{3, 2076}, {7, 3072}, {9, 2076}, {11, 2076}, {15, 2076}, {17, 3072}, {19, 2076}}},
        {"TwoBit", "KM512_UVUSB.ini", 4, 1, 1, {}, 4, 530, {{3, 346}}},
        {"WCV", "KM512_UVUSB.ini", 4, 2, 1, {}, 12, 530,
         {{1, 1024}, {3, 1024}, {7, 1024}, {9, 1024}, {11, 1024}}},
        {"EightColor", "KM1024i_8C.ini", 8, 2, 1, {}, 4, 1590, {}},
        // xWhite: spacing 2 x 9 x 90 + 150 = 1770; feeds (96 + 32) G.
        {"xWhite", "KM512_UVUSB.ini", 6, 2, 1, {}, 16, 900,
         {{3, 256}, {7, 256}, {11, 256}, {15, 256}}},
        {"xWhite", "KM512_UVUSB.ini", 6, 1, 1, {}, 8, 900, {{3, 128}, {7, 128}}},
        {"xWhite", "KM512_UVUSB.ini", 8, 3, 1, {}, 24, 1120,
         {{3, 384}, {7, 384}, {11, 384}, {15, 384}, {19, 384}, {23, 384}}},
        // Polaris: ((4 x 10 x 130 + 40) x 2 + 3 x 240) / 8 + 2 = 1402.
        {"Polaris", "KM512_UVUSB.ini", 4, 2, 1, {}, 4, 1402, {{1, 1024}}},
        {"EightColor", "KM1024i_8C.ini", 8, 6, 1, {0, 0, 1, 1, 2, 2}, 8, 1590,
         {{1, 2048}, {3, 2048}}},
        {"EightColor", "KM1024i_8C.ini", 8, 4, 1, {0, 1, 2, 3}, 10, 1590,
         {{1, 1024}, {3, 1024}, {5, 1024}}},
    };
    const std::map<std::string, Make> makers = {{"KM1024", Maker<CKM1024TestHori>()},
                                                {"xWhite", Maker<CxWhiteTestHori>()},
                                                {"Polaris", Maker<CPolarisTestHoriNew>()},
                                                {"RowCross", Maker<CRowCrossTestHori>()},
                                                {"TwoBit", Maker<CTwoBitTestHori>()},
                                                {"WCV", Maker<CWCVTestHori>()},
                                                {"EightColor", Maker<CEightColorTestHori>()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.colorNo) + "x" +
                     std::to_string(c.groups) + " bits " + std::to_string(c.bits));
        CGlobalParam& p = Model(c.model);
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        if (c.colorNo == 4 || std::string(c.cls) == "xWhite") p.WhiteColorNo = 0;
        p.NewTestPicNotUse = 0;
        p.HoriTestType = 0;
        p.HeadLevelList.assign(static_cast<std::size_t>(c.colorNo * c.groups), 0);
        if (!c.levels.empty())
            for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h)
                p.HeadLevelList[h] = c.levels[h % c.levels.size()];
        task.m_nBitsPerDot = c.bits;
        std::unique_ptr<CTestPrintBase> t(makers.at(c.cls)(&host, &task, &glyphs));
        EXPECT_EQ(t->m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        EXPECT_EQ(task.m_bBoardGen3, 0);
        for (int pass = 0; pass < c.passes; ++pass) {
            const auto it = c.feeds.find(pass);
            EXPECT_EQ(t->GetPassStep(pass), it == c.feeds.end() ? 0 : it->second) << pass;
        }
    }
}

// The columns of a nozzle's row of channel c, group g, between two columns.
std::vector<int> Columns(CDataTransfer& rows, int g, int n, int from, int to) {
    std::vector<int> columns;
    for (const Dot& d : InkedDots(rows))
        if (std::get<0>(d) == g && std::get<1>(d) == n && std::get<2>(d) >= from &&
            std::get<2>(d) < to)
            columns.push_back(std::get<2>(d));
    return columns;
}

TEST_F(HoriVerniersTest, TwoBitTicksStandWhereTheyAreWorkedOut) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 4;
    p.WhiteColorNo = 0;
    p.HeadLevelList.assign(8, 0);
    p.HoriTestType = 0;     // vernier step 10
    p.NewTestPicNotUse = 1; // bare ticks
    task.m_nPlanes = 4;
    CTwoBitTestHori& t = Build<CTwoBitTestHori>();
    // Pass 0: the reference scales of block 1 (M,0 Y,0) at base 0, drawn by
    // channel 0: ticks at 20 + 120 i and 50 right of it over nozzles 36 .. 84.
    DrawPass(t, 0);
    std::vector<int> want;
    for (int i = 0; i <= 16; ++i) {
        want.push_back(20 + 120 * i);
        want.push_back(70 + 120 * i);
    }
    EXPECT_EQ(Columns(t.Channel(0), 0, 60, 0, 2100), want);
    // Pass 2: upper brackets of block 0 (K,0 C,0) at base a = 173: K,0 is
    // the reference head and has none; C,0 at position 1, x0 = 20 + 2170:
    // tick i at x0 + 80 + 110 i, coinciding with the reference at i = 8.
    DrawPass(t, 2);
    EXPECT_TRUE(Columns(t.Channel(0), 0, 173 + 30, 0, 5000).empty());
    want.clear();
    for (int i = 0; i <= 16; ++i) {
        want.push_back(2190 + 80 + 110 * i);
        want.push_back(2190 + 130 + 110 * i);
    }
    EXPECT_EQ(Columns(t.Channel(1), 0, 173 + 30, 2100, 5000), want);
    EXPECT_EQ(2190 + 80 + 110 * 8, 2190 + 120 * 8);
    // The bracket's top line on nozzle a + 24 from tick to tick + b.
    const std::vector<int> top = Columns(t.Channel(1), 0, 173 + 24, 2270, 2321);
    EXPECT_EQ(top.size(), 51u);
}

TEST_F(HoriVerniersTest, BarsDoubleTheirColumnsWithTwoBitDots) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 4;
    p.WhiteColorNo = 0;
    p.HeadLevelList.assign(8, 0);
    p.NewTestPicNotUse = 0;
    task.m_nPlanes = 4;
    task.m_nBitsPerDot = 2;
    CTwoBitTestHori& t = Build<CTwoBitTestHori>();
    EXPECT_EQ(t.m_nBarHalf, 20);
    EXPECT_EQ(t.m_nBoxW, 100);
    DrawPass(t, 0);
    // Reference tick 0 at x = 40: box lines at 40 and 140 (each call sets two
    // columns), centre bar 40 + 50 - 20 .. 40 + 50 + 19 every second call,
    // side bars of 10 columns at 40 - 30 and 40 + 100 + 20.
    const std::vector<int> cols = Columns(t.Channel(0), 0, 60, 0, 200);
    std::vector<int> want;
    for (int x : {10, 12, 14, 16, 18, 40, 70, 72, 74, 76, 78, 80, 82, 84, 86, 88, 90, 92, 94, 96,
                  98, 100, 102, 104, 106, 108, 140, 160, 162, 164, 166, 168}) {
        want.push_back(x);
        want.push_back(x + 1);
    }
    EXPECT_EQ(cols, want);
}

TEST_F(HoriVerniersTest, EightColourPrintsEveryLevelsReferencesFirst) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.GroupNo = 2;
    CEightColorTestHori& t = Build<CEightColorTestHori>();
    // Level 0 only: pass 0 references, pass 2 upper, pass 3 lower.
    DrawPass(t, 0);
    // Head (3, 1): reference scale at position 3, odd group 213 rows further,
    // drawn by channel 0 group 0: x0 = 20 + 3 x 1590 = 4790.
    EXPECT_FALSE(Columns(t.Channel(0), 0, 213 + 60, 4790, 4791).empty());
    EXPECT_FALSE(Columns(t.Channel(0), 0, 60, 4790, 4791).empty());
    EXPECT_TRUE(InkedDots(t.Channel(3)).empty());
    DrawPass(t, 2);
    // Upper brackets of (3, 1): tick 8 at x0 + 8 x 90 = 5510 over 24 .. 48.
    EXPECT_FALSE(Columns(t.Channel(3), 1, 213 + 30, 5510, 5511).empty());
    EXPECT_TRUE(Columns(t.Channel(0), 0, 30, 0, 1600).empty());  // the reference head
    DrawPass(t, 3);
    EXPECT_FALSE(Columns(t.Channel(0), 0, 80, 20 + 720, 20 + 721).empty());
}

TEST_F(HoriVerniersTest, KM1024PassesSixAndSevenBracketTheSecondGroup) {
    // Two groups print 8 passes: blocks 2 and 3 (head group 1) take their
    // upper brackets in pass 6 and their lower ones in pass 7; blocks 4 and
    // 5 belong to a group the layout does not have.
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.ColorNo = 4;
    p.WhiteColorNo = 0;
    p.GroupNo = 2;
    p.HeadLevelList.assign(8, 0);
    p.HoriTestType = 0;
    task.m_nPlanes = 4;
    CKM1024TestHori& t = Build<CKM1024TestHori>();
    ASSERT_EQ(t.m_nPassNum, 8);
    for (int pass : {6, 7}) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        DrawPass(t, pass);
        // Block 2 at base a = 213, block 3 at base 0: upper brackets over
        // nozzles 24 .. 48, lower over 72 .. 96, every channel of group 1.
        const int n = pass == 6 ? 30 : 80;
        for (int c = 0; c < 4; ++c) {
            int k = -1, cyan = -1, g = 0;
            CGlobalParam::ParseIntPair(p.ChannelEntryNameToIndex("K,0"), k, g);
            CGlobalParam::ParseIntPair(p.ChannelEntryNameToIndex("C,0"), cyan, g);
            const bool block2 = c == k || c == cyan;
            EXPECT_FALSE(Columns(t.Channel(c), 1, (block2 ? 213 : 0) + n, 0, 6000).empty()) << c;
            EXPECT_TRUE(Columns(t.Channel(c), 0, 213 + n, 0, 6000).empty()) << c;
        }
    }
}

TEST_F(HoriVerniersTest, WhiteRowVernierWidensForTheWhitePositionAndSkipsTheReferencesUpperBrackets) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 5;
    p.WhiteColorNo = 1;
    p.WhiteHeadVerPos = 0;
    p.HeadLevelList.assign(10, 0);
    p.NewTestPicNotUse = 1;
    task.m_nPlanes = 5;
    CxWhiteTestHori& t = Build<CxWhiteTestHori>();
    // int(800) bytes hold 6400 columns; the white position ends at
    // 20 + 3 x 1770 + 1620 + 25 = 6975.
    EXPECT_EQ(task.m_nBytesPerRow, 6975 / 8 + 2);
    DrawPass(t, 0);
    std::vector<int> want;
    for (int i = 0; i <= 18; ++i) {
        want.push_back(20 + 90 * i);
        want.push_back(45 + 90 * i);
    }
    EXPECT_EQ(Columns(t.Channel(0), 0, 60, 0, 1700), want);
    // The white reference at position 3 (5330) is drawn inside the row.
    EXPECT_FALSE(Columns(t.Channel(0), 0, 60, 5330 + 18 * 90, 5331 + 18 * 90).empty());
    DrawPass(t, 2);
    EXPECT_TRUE(Columns(t.Channel(0), 0, 30, 0, 1700).empty());
    want.clear();
    for (int i = 0; i <= 18; ++i) {
        want.push_back(1790 + 9 + 89 * i);
        want.push_back(1790 + 34 + 89 * i);
    }
    EXPECT_EQ(Columns(t.Channel(1), 0, 30, 1700, 3500), want);
    // Tested tick 9 coincides with reference tick 9.
    EXPECT_EQ(1790 + 9 + 89 * 9, 1790 + 90 * 9);
    DrawPass(t, 3);
    EXPECT_FALSE(Columns(t.Channel(0), 0, 80, 29, 30).empty());
}

TEST_F(HoriVerniersTest, PolarisSlicesGiveEachGroupItsNozzles) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 4;
    p.WhiteColorNo = 0;
    p.HeadLevelList.assign(8, 0);
    task.m_nPlanes = 4;
    CPolarisTestHoriNew& t = Build<CPolarisTestHoriNew>();
    // u = (512 - 30) / 2 = 241: group 0 owns 241 .. 481, group 1 0 .. 240.
    EXPECT_EQ(t.SliceFirst(0), 241);
    EXPECT_EQ(t.SliceLast(0), 481);
    EXPECT_EQ(t.SliceLast(1), 240);
    DrawPass(t, 0);
    // Channel 1 (position 1, x0 = 40 + 2840): tick 10 at x0 + 1300, three columns.
    const int x = 40 + 2840 + 1300;
    EXPECT_EQ(Columns(t.Channel(1), 1, 100, x - 1, x + 4), (std::vector<int>{x, x + 1, x + 2}));
    EXPECT_EQ(Columns(t.Channel(0), 0, 300, x - 1, x + 4), (std::vector<int>{x, x + 1, x + 2}));
    DrawPass(t, 3);
    // The shifted slices: group 0 now 271 .. 511.
    EXPECT_EQ(t.SliceFirst(0), 271);
    EXPECT_FALSE(Columns(t.Channel(1), 0, 505, x, x + 1).empty());
}

}  // namespace
