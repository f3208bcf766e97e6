// The FourWhite family: the factory's job table and the nozzle and tilt
// checks' widths, passes, feeds and drawn dots, worked out by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "TestPrintFixture.h"
#include "TiltLabelRows.h"
#include "config/CGlobalParam.h"
#include "testprint/CFourWhiteJetHoleTest.h"
#include "testprint/CFourWhiteLeanCheck.h"
#include "testprint/CFourWhiteTestFactroty.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"

namespace {

using FourWhiteTest = TestPrintTest;

// Nozzles past the last whole group of four get no dash: N = 510 gives the limit 4 x 127 = 508, so
// 508 and 509 are left out.
void AddDashes(std::set<Dot>& dots, int g, int N, int k, int x, int len) {
    for (int n = k; n < 4 * (N / 4); n += 4)
        for (int i = 0; i < len; ++i) dots.emplace(g, n, x + i);
}

// The dots of one nozzle-check block outside the label's rows.
std::set<Dot> BlockOutsideLabel(int g, int N, int X, int labelFirst, int labelH) {
    // The four staircase columns run from right to left. Nozzles 0, 4, 8... start at X + 252 and
    // nozzles 3, 7, 11... at X. Each dash is 80 columns long with 4 blank after it, so the last
    // one ends at X + 331 and the solid block of 320 starts right behind it, ending at X + 651.
    std::set<Dot> want;
    for (int k = 0; k < 4; ++k) AddDashes(want, g, N, k, X + (3 - k) * 84, 80);
    for (int n = 0; n < N; ++n)
        for (int x = X + 332; x <= X + 651; ++x) want.emplace(g, n, x);
    // The label is drawn over these rows, so their dots depend on the glyphs. The range is half
    // open, as in OutsideRows, which must cut exactly the same rows from the drawn dots for the
    // two sets to compare.
    std::erase_if(want, [&](const Dot& d) {
        return std::get<1>(d) >= labelFirst && std::get<1>(d) < labelFirst + labelH;
    });
    return want;
}

std::set<Dot> OutsideRows(const std::set<Dot>& dots, int first, int count) {
    std::set<Dot> out;
    for (const Dot& d : dots)
        if (std::get<1>(d) < first || std::get<1>(d) >= first + count) out.insert(d);
    return out;
}

TEST_F(FourWhiteTest, FactoryJobTable) {
    Model("KM512_UVUSB.ini");
    struct Row {
        int type, rows, direction, xDpi, bytes;
    };
    // Request resolution 1440 at a calibration resolution of 720: s = 2.
    const Row rows[] = {
        {kTestHorizontal, 960, 0, 1440, 1600},  {kTestQuickHorizontal, 512, 0, 1440, 1920},
        {kTestVertical, 1536, 0, 720, 1200},    {kTestNozzleCheck, 1024, 0, 720, 650},
        {kTestHeadTilt, 512, 1, 720, 800},      {kTestBidirectional, 1280, 0, 1440, 1600},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        CFourWhiteTestFactroty f;
        // The task is expected to end up with the parameters' Speed, so a speed index of -1 stands
        // for no choice of its own. A resolution of 1440 shows which jobs follow the request and
        // which stay at 720: the horizontal job has scale 1440 / 720 = 2, the vertical one 1.
        f.m_nResolution = 1440;
        f.m_nSpeedIndex = -1;
        f.SetupTest(r.type);
        EXPECT_EQ(f.m_Task.m_nRows, r.rows);
        EXPECT_EQ(f.m_Task.m_nDirectionIndex, r.direction);
        EXPECT_EQ(f.m_Task.m_nPrintXDpi, r.xDpi);
        EXPECT_EQ(f.m_Task.m_nBytesPerRow, r.bytes);
        EXPECT_EQ(f.m_Task.m_nWidthDots, 8 * r.bytes);
        EXPECT_EQ(f.m_Task.m_nPassIndex, 1);
        EXPECT_EQ(f.m_Task.m_nSpeedIndex, f.m_pParam->Speed);
        EXPECT_DOUBLE_EQ(f.m_dScale, r.xDpi / 720.0);
    }
    // Types the family does not list leave the task as it was.
    for (int type : {2, 3, 4, 8, 10, 15, 16, 17}) {
        CFourWhiteTestFactroty f;
        // Neither 77 nor 33 occurs in the table above, so a task filled in with one of the listed
        // jobs would show.
        f.m_Task.m_nRows = 77;
        f.m_Task.m_nBytesPerRow = 33;
        f.SetupTest(type);
        EXPECT_EQ(f.m_Task.m_nRows, 77) << type;
        EXPECT_EQ(f.m_Task.m_nBytesPerRow, 33) << type;
        EXPECT_FALSE(f.Serves(type)) << type;
    }
    EXPECT_TRUE(CFourWhiteTestFactroty().Serves(kTestNozzleCheck));
    // The registry is asked by this exact string, spelling included.
    EXPECT_NE(TestFactoryRegistry::Create("CFourWhiteTestFactroty"), nullptr);
}

TEST_F(FourWhiteTest, NozzleCheckWidthsPassesAndFeeds) {
    // The steps are the feeds after each pass. Where the passes are fed apart, n passes have n - 1
    // feeds and then zeros; at level 2 all four passes print without a feed. Asking for six steps
    // also covers pass numbers beyond the last. The widths divide as integers: five blocks give
    // 3740 / 8 = 467, plus 2 is 469 bytes.
    struct Case {
        int colorNo, white, whitePos, level;
        int passes, bytes;
        int steps[6];
    };
    // Unit 3 x 4 + 4 x 80 + 320 = 652, gap 120: width (e x 652 + (e - 1) x 120) / 8 + 2.
    const Case cases[] = {
        {6, 2, 512, 0, 4, (4 * 652 + 3 * 120) / 8 + 2, {1064, 2088, 1064, 0, 0, 0}},
        {6, 2, -5, 0, 4, (4 * 652 + 3 * 120) / 8 + 2, {1064, 40, 1064, 0, 0, 0}},
        {6, 2, 0, 1, 6, (4 * 652 + 3 * 120) / 8 + 2, {1064, 2088, 1064, 2088, 1064, 0}},
        {6, 2, 0, 2, 4, (4 * 652 + 3 * 120) / 8 + 2, {0, 0, 0, 0, 0, 0}},
        {5, 1, 0, 0, 4, (5 * 652 + 4 * 120) / 8 + 2, {1064, 2088, 1064, 0, 0, 0}},
        {5, 1, 3, 0, 4, (4 * 652 + 3 * 120) / 8 + 2, {1064, 2088, 1064, 0, 0, 0}},
        {4, 0, 0, 0, 4, (4 * 652 + 3 * 120) / 8 + 2, {1064, 2088, 1064, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorNo) + "/" + std::to_string(c.whitePos) + "/" +
                     std::to_string(c.level));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.WhiteColorNo = c.white;
        p.WhiteHeadVerPos = c.whitePos;
        // All levels are cleared first, so the case depends on its own level and not on what the
        // configuration holds.
        for (int& level : p.HeadLevelList) level = 0;
        if (c.level > 0) p.HeadLevelList[0] = c.level;
        // The constructor alone has to settle the pass count and the task's width, as nothing else
        // is called before they are read.
        CFourWhiteJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytes);
        for (int pass = 0; pass < 6; ++pass) EXPECT_EQ(t.GetPassStep(pass), c.steps[pass]) << pass;
    }
}

TEST_F(FourWhiteTest, NozzleCheckEightChannelsWideOnlyWithWhiteInTheRow) {
    CGlobalParam& p = Model("KM1024i_6C2W_WhiteBehind.ini");
    p.WhiteColorNo = 4;
    p.WhiteHeadVerPos = 0;
    CFourWhiteJetHoleTest wide(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(wide.BlockColumns(), 8);
    EXPECT_EQ(task.m_nBytesPerRow, (8 * 652 + 7 * 120) / 8 + 2);
    // With the whites at another position they start again from the left edge, below the colours.
    // The row then needs only the 8 - 4 = 4 colour columns instead of eight.
    p.WhiteHeadVerPos = 5;
    CFourWhiteJetHoleTest narrow(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(narrow.BlockColumns(), 4);
    // A layout without columns of its own still gets a printable width.
    p.ColorNo = 9;
    CFourWhiteJetHoleTest odd(&host, &task, 1.0, 0, &glyphs);
    EXPECT_GT(task.m_nBytesPerRow, 0);
}

TEST_F(FourWhiteTest, NozzleCheckColoursFirstThenWhitesFromTheLeftEdge) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.WhiteColorNo = 2;  // channels 4 and 5 white
    p.WhiteHeadVerPos = 512;
    CFourWhiteJetHoleTest& t = Build<CFourWhiteJetHoleTest>();
    const int N = 512;
    // The label is centred on the nozzle row. Both halves are integer divisions, so an odd glyph
    // height puts the extra row below the middle.
    const int first = N / 2 - t.m_nLabelGlyphH / 2;
    const int Lh = t.m_nLabelGlyphH;
    struct Step {
        int pass, channel, group, X;
    };
    // Blocks stand 652 + 120 = 772 columns apart. Channel 3 is at 3 x 772, while white channel 5
    // counts from the first white and so stands at (5 - 4) x 772. Passes 0 and 2 print head group
    // 0, passes 1 and 3 group 1.
    const Step steps[] = {
        {0, 0, 0, 0}, {0, 3, 0, 3 * 772}, {1, 2, 1, 2 * 772},
        {2, 4, 0, 0}, {2, 5, 0, 772},     {3, 5, 1, 772},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.pass * 10 + s.channel);
        DrawPass(t, s.pass);
        EXPECT_EQ(OutsideRows(InkedDots(t.Channel(s.channel)), first, Lh),
                  BlockOutsideLabel(s.group, N, s.X, first, Lh));
    }
    // Whites print nothing in the colour passes and colours nothing in the
    // white passes.
    DrawPass(t, 0);
    // Pass 2 inked channel 4 in the loop above, so an empty set here also needs that earlier ink
    // to be gone.
    EXPECT_TRUE(InkedDots(t.Channel(4)).empty());
    DrawPass(t, 3);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
}

TEST_F(FourWhiteTest, NozzleCheckRemainderNozzlesGetNoDash) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.HeadHoleNo = 510;
    CFourWhiteJetHoleTest& t = Build<CFourWhiteJetHoleTest>();
    DrawPass(t, 0);
    const std::set<Dot> dots = InkedDots(t.Channel(0));
    // The first column of each of the four dash columns is probed, so a dash for nozzle 508 or 509
    // is found in whichever column it is drawn. Nozzle 507 = 4 x 126 + 3 is the last with a dash,
    // in the leftmost column.
    for (int column = 0; column < 4; ++column) {
        EXPECT_FALSE(dots.count({0, 508, column * 84})) << column;
        EXPECT_FALSE(dots.count({0, 509, column * 84})) << column;
    }
    EXPECT_TRUE(dots.count({0, 507, 0}));
    EXPECT_TRUE(dots.count({0, 509, 336}));  // the solid block
}

TEST_F(FourWhiteTest, TiltCheckLinesMarksLabelsAndFeeds) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.NewTestPicNotUse = 0;
    CFourWhiteLeanCheck& t = Build<CFourWhiteLeanCheck>();
    EXPECT_EQ(t.m_nPassNum, 3);
    EXPECT_EQ(task.m_nBytesPerRow, 700);
    // Unlike the nozzle check, this one feeds after its last pass too.
    EXPECT_EQ(t.GetPassStep(0), 1024 - 128);
    EXPECT_EQ(t.GetPassStep(1), 512);
    EXPECT_EQ(t.GetPassStep(2), 1024);
    // Channel 1: x0 = 2 x 188 + 100 = 476, x1 = 664; T = r = 8.
    const auto columns = [](int x) {
        // The braces insert two values a turn, one on each side of the line. For x = 476 the near
        // marks cover columns 444..451 and 500..507, the wide ones 404..419 and 532..547.
        std::set<int> cs{x};
        for (int i = 0; i < 8; ++i) cs.insert({x - 32 + i, x + 24 + i});
        for (int i = 0; i < 16; ++i) cs.insert({x - 72 + i, x + 56 + i});
        return cs;
    };
    // Both passes draw the same picture on all 512 nozzles; only the feed between them tells them
    // apart on the media.
    for (int pass : {0, 1}) {
        DrawPass(t, pass);
        std::set<Dot> want;
        for (int n = 0; n < 512; ++n) {
            for (int x : columns(476)) want.emplace(0, n, x);
            for (int x : columns(664)) want.emplace(1, n, x);
        }
        EXPECT_EQ(InkedDots(t.Channel(1)), want) << pass;
    }
    // Labels: each on its own line, within half the lines' pitch (188) of
    // it (the job's own labels, 240 columns, are wider than that), in the
    // rows the feed of one head laid past the second lines.
    DrawPass(t, 2);
    const std::set<Dot> labels = InkedDots(t.Channel(1));
    EXPECT_FALSE(labels.empty());
    // The distance check below would also hold if one head group had no label, so the groups seen
    // are collected and compared.
    std::set<int> groups;
    for (const Dot& d : labels) {
        const auto [g, n, x] = d;
        groups.insert(g);
        const int line = g == 0 ? 476 : 664;
        EXPECT_LT(std::abs(x - line), 188 / 2) << g << " " << n << " " << x;
    }
    EXPECT_EQ(groups, (std::set<int>{0, 1}));
    EXPECT_EQ(DotsOverTheMarks(t.Channel(1), labels, t.GetPassStep(1)), 0);

    // The flag is changed before a new check is built. Without the marks only the two
    // single-column lines remain.
    p.NewTestPicNotUse = 1;
    CFourWhiteLeanCheck& bare = Build<CFourWhiteLeanCheck>();
    DrawPass(bare, 0);
    std::set<Dot> want;
    for (int n = 0; n < 512; ++n) {
        want.emplace(0, n, 476);
        want.emplace(1, n, 664);
    }
    EXPECT_EQ(InkedDots(bare.Channel(1)), want);
}

}  // namespace
