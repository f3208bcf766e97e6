// The quick horizontal bars: widths, passes and feeds per layout, and the
// nozzles and columns of bars worked out by hand.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorHoriSmartTest.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/CPolarisHoriSmartTest.h"
#include "testprint/CRowCrossHoriSmartTest.h"
#include "testprint/CTwoBitHoriSmartTest.h"
#include "testprint/CWCVHoriSmartTest.h"
#include "testprint/CxWhiteSmartTest.h"
#include "testprint/TestPrintTexts.h"

namespace {

using QuickHorizontalTest = TestPrintTest;

using Make = std::function<CTestPrintBase*(TestPrintHost*, TaskItem*, const GlyphSet*)>;
template <class T>
Make Maker() {
    return [](TestPrintHost* h, TaskItem* t, const GlyphSet* g) -> CTestPrintBase* {
        return new T(h, t, 1.0, 0, g);
    };
}

TEST_F(QuickHorizontalTest, WidthsPassesAndFeedsPerLayout) {
    struct Case {
        const char* cls;
        int colorNo, groups, bits;
        std::vector<int> levels;
        int passes, bytesPerRow;
        std::map<int, int> feeds;  // every other pass 0
    };
    // KM512 heads: H 512, T = 512 G.
    const Case cases[] = {
        {"xWhite", 6, 2, 1, {}, 4, 700, {{1, 1064}, {3, 1064}}},
        {"xWhite", 8, 4, 1, {}, 8, 750, {{1, 2088}, {3, 2088}, {5, 2088}, {7, 40}}},
        {"xWhite", 5, 2, 1, {}, 4, 700, {{1, 1064}, {3, 1064}}},
        {"Polaris", 4, 4, 1, {}, 8, (350 * 3 + 500 * 4 + 400) / 8 + 2,
         {{1, 2088}, {3, 2088}, {5, 2088}}},
        {"Polaris", 6, 3, 1, {}, 6, (350 * 5 + 500 * 6 + 400) / 8 + 2,
         {{1, 1576}, {3, 1576}, {5, 1576}}},
        {"EightColor", 8, 2, 1, {}, 4, (80 * 15 + 400 * 16) / 8 + 10, {}},
        {"EightColor", 8, 4, 1, {0, 0, 1, 1}, 6, (80 * 15 + 400 * 16) / 8 + 10, {{1, 1024}}},
        {"EightColor", 8, 6, 1, {0, 0, 1, 1, 2, 2}, 8, (80 * 15 + 400 * 16) / 8 + 10,
         {{1, 1024}, {3, 1024}}},
        {"TwoBit", 4, 2, 2, {}, 4, (1200 * 4 + 200 * 3) / 8 + 20, {{1, 1024}}},
        {"TwoBit", 4, 4, 1, {0, 1}, 10, (600 * 4 + 100 * 3) / 8 + 20,
         {{1, 1024}, {3, 1024}, {5, 1024}, {7, 1024}}},
        {"TwoBit", 6, 3, 1, {0, 1, 2}, 8, (600 * 6 + 100 * 5) / 8 + 20,
         {{1, 512}, {3, 512}, {5, 1024}}},
        {"RowCross", 4, 4, 1, {}, 8, 500, {{1, 1024}, {3, 1024}, {5, 1024}, {7, 1024}}},
        {"RowCross", 5, 2, 1, {}, 4, 650, {{0, 1024}, {1, 1024}, {2, 1024}, {3, 1024}}},
        {"WCV", 4, 2, 1, {}, 8, (600 * 4 + 100 * 3) / 8 + 20,
         {{1, 1024}, {3, 1024}, {5, 1024}, {7, 1024}}},
    };
    const std::map<std::string, Make> makers = {
        {"xWhite", Maker<CxWhiteSmartTest>()},      {"Polaris", Maker<CPolarisHoriSmartTest>()},
        {"EightColor", Maker<CEightColorHoriSmartTest>()},
        {"TwoBit", Maker<CTwoBitHoriSmartTest>()},  {"RowCross", Maker<CRowCrossHoriSmartTest>()},
        {"WCV", Maker<CWCVHoriSmartTest>()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.colorNo) + "x" +
                     std::to_string(c.groups));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        p.WhiteColorNo = 0;
        p.HeadLevelList.assign(static_cast<std::size_t>(c.colorNo * c.groups), 0);
        if (!c.levels.empty())
            for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h)
                p.HeadLevelList[h] = c.levels[h % c.levels.size()];
        task.m_nBitsPerDot = c.bits;
        task.m_nPlanes = c.colorNo;
        task.m_nBytesPerRow = 650;
        std::unique_ptr<CTestPrintBase> t(makers.at(c.cls)(&host, &task, &glyphs));
        EXPECT_EQ(t->m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        for (int pass = 0; pass < c.passes; ++pass) {
            const auto it = c.feeds.find(pass);
            EXPECT_EQ(t->GetPassStep(pass), it == c.feeds.end() ? 0 : it->second) << pass;
        }
    }
}

// The nozzles of group g inked at column x among the dots.
std::pair<int, int> NozzleSpan(const std::set<Dot>& dots, int g, int x) {
    int first = -1, last = -1;
    for (const Dot& d : dots)
        if (std::get<0>(d) == g && std::get<2>(d) == x) {
            if (first < 0 || std::get<1>(d) < first) first = std::get<1>(d);
            last = std::max(last, std::get<1>(d));
        }
    return {first, last};
}

TEST_F(QuickHorizontalTest, BarsCoverTheNozzlesWorkedOut) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");  // H 512, two groups
    p.HeadLevelList.assign(12, 0);
    // xWhite, GroupNo 2: upper 0 .. 221, lower 290 .. 511 (T = 1024, s 102);
    // each bar 501 columns from c x 580.
    CxWhiteSmartTest& x = Build<CxWhiteSmartTest>();
    DrawPass(x, 0);
    EXPECT_EQ(NozzleSpan(InkedDots(x.Channel(2)), 0, 2 * 580), std::make_pair(0, 221));
    EXPECT_EQ(NozzleSpan(InkedDots(x.Channel(2)), 0, 2 * 580 + 500), std::make_pair(0, 221));
    EXPECT_EQ(NozzleSpan(InkedDots(x.Channel(2)), 0, 2 * 580 + 501), std::make_pair(-1, -1));
    DrawPass(x, 3);
    EXPECT_EQ(NozzleSpan(InkedDots(x.Channel(2)), 1, 2 * 580), std::make_pair(290, 511));
    // TwoBit (2, 0): divided by G x G = 4: 0 .. 110 and 145 .. 255.
    CTwoBitHoriSmartTest& t = Build<CTwoBitHoriSmartTest>();
    DrawPass(t, 0);
    EXPECT_EQ(NozzleSpan(InkedDots(t.Channel(3)), 0, 3 * 700), std::make_pair(0, 110));
    DrawPass(t, 1);
    EXPECT_EQ(NozzleSpan(InkedDots(t.Channel(3)), 0, 3 * 700), std::make_pair(145, 255));
}

TEST_F(QuickHorizontalTest, PolarisTicksPartByOneStepPerTick) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.HeadLevelList.assign(12, 0);
    p.HoriTestType = 0;
    CPolarisHoriSmartTest& t = Build<CPolarisHoriSmartTest>();
    DrawPass(t, 0);
    // Channel 1's plain bar from 200 + 850 = 1050: ticks 15 i (and 1, 2 less)
    // left of it over the bar's nozzles; channel 0's labelled bar of channel 1
    // at the same column: ticks 25 i left.
    const int x = 1050;
    const std::set<Dot> one = InkedDots(t.Channel(1)), zero = InkedDots(t.Channel(0));
    for (int i = 1; i <= 5; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NE(NozzleSpan(one, 0, x - 15 * i - j).first, -1) << i;
            EXPECT_NE(NozzleSpan(zero, 0, x - 25 * i - j).first, -1) << i;
        }
        EXPECT_EQ(NozzleSpan(one, 0, x - 15 * i - 3).first, -1) << i;
    }
    EXPECT_EQ(NozzleSpan(one, 0, x + 500 + 15).first, 0);
}

// The RowCross bars on the layouts of its plans, whites beside and apart:
// the class says which channels it inks, and inks those and no others
// (drawn pass by pass over one another). The white heads apart from the
// colour row of the eight-channel layout on two levels draw nothing.
TEST_F(QuickHorizontalTest, RowCrossSaysWhichChannelsItInks) {
    struct Case {
        int colours, groups, levels, whites, whitePos;
        int inked;  // channels inked, from channel 0
    };
    const Case cases[] = {
        {8, 4, 2, 4, 1, 4}, {8, 4, 2, 2, 1, 6}, {8, 4, 2, 4, 0, 8}, {8, 4, 1, 4, 1, 8},
        {8, 2, 2, 2, 1, 8}, {6, 3, 3, 2, 1, 6}, {4, 4, 1, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " x " + std::to_string(c.groups) + " on " +
                     std::to_string(c.levels) + " levels, " + std::to_string(c.whites) +
                     " whites at " + std::to_string(c.whitePos));
        CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
        GrowHeads(p, c.colours, c.groups);
        p.OutputBitWidth = 32;  // a data bit for each of up to 32 heads
        if (c.levels > 1) SetHeadLevels(p, c.levels);
        p.WhiteColorNo = c.whites;
        p.WhiteHeadVerPos = c.whitePos;
        task.m_nPlanes = p.ColorNo;
        CRowCrossHoriSmartTest& t = Build<CRowCrossHoriSmartTest>();
        const int channels = static_cast<int>(t.m_pTransfers.size());
        for (int ch = 0; ch < channels; ++ch) t.Channel(ch).ClearRows();
        for (int pass = 0; pass < t.m_nPassNum; ++pass)
            for (int ch = 0; ch < channels; ++ch) t.DrawPassPattern(pass, ch);
        for (int ch = 0; ch < channels; ++ch) {
            const bool inked = !InkedDots(t.Channel(ch)).empty();
            EXPECT_EQ(inked, ch < c.inked) << "channel " << ch;
            EXPECT_EQ(t.PrintsChannel(ch), inked) << "channel " << ch;
        }
        objects.clear();
    }
}

TEST_F(QuickHorizontalTest, WcvRefusesALayoutWithoutANozzleDivisor) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.GroupNo = 2;
    p.HeadLevelList.assign(12, 0);
    p.HeadLevelList[1] = 2;  // levels 0 .. 2 over two groups: 2 x (2 / 3) = 0
    CWCVHoriSmartTest t(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(t.RefusalReason(), test_print_texts::NoPattern());
    p.HeadLevelList[1] = 0;
    CWCVHoriSmartTest u(&host, &task, 1.0, 0, &glyphs);
    EXPECT_TRUE(u.RefusalReason().empty());
}

}  // namespace
