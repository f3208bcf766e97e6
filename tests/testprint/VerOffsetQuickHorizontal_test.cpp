// The VerOffset quick horizontal test: passes, widths, feeds and the bars
// drawn, worked out by hand on the offset sample model (8 channels, 2 x 1024
// nozzles, channels 6 and 7 offset).

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CVerOffsetHoriSmartTest.h"

namespace {

using VerOffsetQuickTest = TestPrintTest;

// Both ends are inclusive: nozzles first to last and columns x to x + w, so a width of 400 makes
// 401 columns. The set must match InkedDots exactly, so one column too many or too few fails the
// comparison.
void AddBar(std::set<Dot>& dots, int g, int first, int last, int x, int w) {
    for (int n = first; n <= last; ++n)
        for (int i = 0; i <= w; ++i) dots.emplace(g, n, x + i);
}

TEST_F(VerOffsetQuickTest, PassesWidthsAndFeeds) {
    struct Case {
        int colorNo, groups, passes, bytes;
    };
    // Each row gives colours, groups, expected passes and expected bytes per row. Passes depend on
    // both inputs: four colours need 2, 8 or 4 passes with 1, 3 or 4 groups.
    const Case cases[] = {{8, 2, 6, 800}, {6, 2, 6, 700}, {4, 1, 2, 500}, {4, 3, 8, 500},
                          {4, 4, 4, 500}, {5, 4, 8, 500}, {7, 1, 8, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorNo * 10 + c.groups);
        CGlobalParam& p = Model(kVerOffsetModel);
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        // The constructor alone works out the passes and the row width, so the model's fields must
        // be set before it runs.
        CVerOffsetHoriSmartTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytes);
        const int GH = c.groups * 1024;
        // A step is the feed after its pass. The table is the same for every case and is read for
        // all eight passes, even where fewer are printed. With two groups GH is 2048, so the feed
        // after pass 1 is 2088.
        const int steps[] = {0, GH + 40, 0, GH, 0, 0, GH, GH};
        for (int pass = 0; pass < 8; ++pass) EXPECT_EQ(t.GetPassStep(pass), steps[pass]) << pass;
    }
    CGlobalParam& p = Model(kVerOffsetModel);
    // With no groups the object is still built, but it reports zero passes and gives a reason.
    p.GroupNo = 0;
    CVerOffsetHoriSmartTest none(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(none.m_nPassNum, 0);
    EXPECT_FALSE(none.RefusalReason().empty());
}

TEST_F(VerOffsetQuickTest, EightChannelsUnshiftedFirstThenTheOffsetOnes) {
    Model(kVerOffsetModel);
    CVerOffsetHoriSmartTest& t = Build<CVerOffsetHoriSmartTest>();
    // F = 400 + 80; r = 204; upper nozzles 0 .. (682 + 204) / 2, lower
    // (1365 - 204) / 2 .. 2047 / 2, reference 512 / 2 .. 1536 / 2.
    DrawPass(t, 0);
    std::set<Dot> three;
    // Bars stand 480 columns apart, one slot for each of the six unshifted channels, and group 1
    // follows six slots on. Channel 3 thus starts at 1440 in group 0 and at 4320 in group 1.
    AddBar(three, 0, 0, 443, 3 * 480, 400);
    AddBar(three, 1, 0, 443, 9 * 480, 400);
    EXPECT_EQ(InkedDots(t.Channel(3)), three);
    EXPECT_TRUE(InkedDots(t.Channel(6)).empty());
    // Channel 0: its own upper bars and the twelve labelled reference bars.
    const std::set<Dot> zero = InkedDots(t.Channel(0));
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(zero.count({0, 256, 480 * i}) && zero.count({0, 768, 480 * i + 400})) << i;
        EXPECT_FALSE(zero.count({0, 769, 480 * i + 200})) << i;
    }
    // Channel 0's own group 1 bar is in slot 6, at 6 x 480 = 2880, and ends at nozzle 443.
    EXPECT_TRUE(zero.count({1, 443, 2880}) && !zero.count({1, 444, 2880}));
    EXPECT_TRUE(zero.count({0, 0, 0}));
    EXPECT_FALSE(zero.count({1, 256, 480}));  // references are in group 0 only

    DrawPass(t, 1);
    std::set<Dot> lower;
    AddBar(lower, 0, 580, 1023, 3 * 480, 400);
    AddBar(lower, 1, 580, 1023, 9 * 480, 400);
    // Equality also shows that DrawPass starts from empty rows: the bars of pass 0 at nozzles 0 to
    // 443 must be gone.
    EXPECT_EQ(InkedDots(t.Channel(3)), lower);

    DrawPass(t, 2);
    const std::set<Dot> refs = InkedDots(t.Channel(0));
    // Two offset channels in two groups need only four references, so slot 4 stays blank.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(refs.count({0, 256, 480 * i})) << i;
    EXPECT_FALSE(refs.count({0, 256, 480 * 4}));
    for (int c = 1; c < 8; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;

    DrawPass(t, 4);
    std::set<Dot> seven;
    // Slots are counted afresh among the offset channels: channel 7 is the second of two, so it
    // takes slot 1 in group 0 and slot 1 + 2 = 3 in group 1.
    AddBar(seven, 0, 0, 443, 480, 400);
    AddBar(seven, 1, 0, 443, 3 * 480, 400);
    EXPECT_EQ(InkedDots(t.Channel(7)), seven);
    EXPECT_TRUE(InkedDots(t.Channel(3)).empty());
}

TEST_F(VerOffsetQuickTest, FourRolesInTwoRounds) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");  // 6 channels, 2 x 512
    (void)p;
    CVerOffsetHoriSmartTest& t = Build<CVerOffsetHoriSmartTest>();
    // Upper 0 .. (341 + 102) / 2 = 221, lower (682 - 102) / 2 = 290 .. 511.
    DrawPass(t, 4);
    std::set<Dot> two, three;
    // Each round holds two channels, so group 1 starts two slots on, at 2 x 480 = 960. Channels 2
    // and 3 take the same columns here that channels 0 and 1 have in the first round.
    AddBar(two, 0, 0, 221, 0, 400);
    AddBar(two, 1, 0, 221, 960, 400);
    AddBar(three, 0, 0, 221, 480, 400);
    AddBar(three, 1, 0, 221, 1440, 400);
    EXPECT_EQ(InkedDots(t.Channel(2)), two);
    EXPECT_EQ(InkedDots(t.Channel(3)), three);
    for (int c : {0, 1, 4, 5}) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
    DrawPass(t, 1);
    std::set<Dot> one;
    AddBar(one, 0, 290, 511, 480, 400);
    AddBar(one, 1, 290, 511, 1440, 400);
    EXPECT_EQ(InkedDots(t.Channel(1)), one);
    // Pass 3 leaves every channel blank on this model.
    DrawPass(t, 3);
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
}

}  // namespace
