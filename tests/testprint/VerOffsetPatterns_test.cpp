// The VerOffset family: the factory's job table and the nozzle check, tilt
// check and vertical alignment: widths, passes, feeds and drawn dots worked
// out by hand on the sample model whose white heads of group 0 are offset.

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CVerOffsetJetHoleTest.h"
#include "testprint/CVerOffsetLeanCheck.h"
#include "testprint/CVerOffsetTestFactroty.h"
#include "testprint/CVerOffsetVertTest.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using VerOffsetTest = TestPrintTest;

TEST_F(VerOffsetTest, FactoryJobTable) {
    Model(kVerOffsetModel);
    struct Row {
        int type, rows, direction, xDpi, bytes, passIndex;
    };
    // Request resolution 1440 at a calibration resolution of 720: s = 2; the
    // step tests take the request's PASS index (3 here).
    const Row rows[] = {
        {kTestHorizontal, 960, 0, 1440, 1600, 1},   {kTestQuickHorizontal, 512, 0, 1440, 1920, 1},
        {kTestStep, 2048, 0, 720, 700, 3},          {kTestQuickStep, 512, 0, 720, 500, 3},
        {kTestStepCheck, 512, 0, 720, 650, 3},      {kTestVertical, 1536, 0, 720, 1200, 1},
        {kTestNozzleCheck, 1024, 0, 720, 650, 1},   {kTestHeadTilt, 512, 1, 720, 800, 1},
        {kTestBidirectional, 1280, 0, 1440, 1600, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        CVerOffsetTestFactroty f;
        f.m_nResolution = 1440;
        f.m_nPassIndex = 3;
        f.m_nSpeedIndex = 2;
        f.SetupTest(r.type);
        EXPECT_EQ(f.m_Task.m_nRows, r.rows);
        EXPECT_EQ(f.m_Task.m_nDirectionIndex, r.direction);
        EXPECT_EQ(f.m_Task.m_nPrintXDpi, r.xDpi);
        EXPECT_EQ(f.m_Task.m_nBytesPerRow, r.bytes);
        EXPECT_EQ(f.m_Task.m_nPassIndex, r.passIndex);
        EXPECT_EQ(f.m_Task.m_nSpeedIndex, 2);
    }
    CVerOffsetTestFactroty f;
    f.m_nPassIndex = -1;
    f.SetupTest(kTestStep);
    EXPECT_EQ(f.m_Task.m_nPassIndex, 0);
    // The wide tilt check of the twelve-channel white-colour-varnish rows.
    CGlobalParam& p = *f.m_pParam;
    p.PrintHeadRowWCVMode = 1;
    p.ColorNo = 12;
    p.WhiteColorNo = 8;
    f.SetupTest(kTestHeadTilt);
    EXPECT_EQ(f.m_Task.m_nBytesPerRow, 900);
    for (int type : {8, 10, 15, 16, 17}) {
        CVerOffsetTestFactroty other;
        other.m_Task.m_nRows = 77;
        other.SetupTest(type);
        EXPECT_EQ(other.m_Task.m_nRows, 77) << type;
        EXPECT_FALSE(other.Serves(type)) << type;
    }
    EXPECT_NE(TestFactoryRegistry::Create("CVerOffsetTestFactroty"), nullptr);
}

TEST_F(VerOffsetTest, ChannelsSplitByTheirGroupZeroOffset) {
    Model(kVerOffsetModel);
    CVerOffsetJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
    EXPECT_EQ(t.m_NoOffsetChannels, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(t.m_OffsetChannels, (std::vector<int>{6, 7}));
}

TEST_F(VerOffsetTest, NozzleCheckPassesAndFeedsByGroups) {
    struct Case {
        int groups, level, passes;
        int steps[6];
    };
    const int H = 1024, near = 2 * H + 40, far = 4 * H + 40;
    const Case cases[] = {
        {2, 0, 2, {near, 0, 0, 0, 0, 0}},        {4, 0, 4, {near, far, near, 0, 0, 0}},
        {4, 1, 4, {near, far, near, 0, 0, 0}},   {3, 0, 2, {0, 0, 0, 0, 0, 0}},
        {6, 2, 6, {near, far, near, far, near, 0}}, {6, 0, 6, {0, 0, 0, 0, 0, 0}},
        {1, 0, 2, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups * 10 + c.level);
        CGlobalParam& p = Model(kVerOffsetModel);
        p.GroupNo = c.groups;
        p.HeadLevelList.assign(16, 0);
        p.HeadLevelList[0] = c.level;
        CVerOffsetJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        // g = G x 6 blocks: (g x 486 + 40 (g - 1)) / 8 + 10.
        const int g = c.groups * 6;
        EXPECT_EQ(task.m_nBytesPerRow, (g * 486 + 40 * (g - 1)) / 8 + 10);
        for (int pass = 0; pass < 6; ++pass) EXPECT_EQ(t.GetPassStep(pass), c.steps[pass]) << pass;
    }
}

TEST_F(VerOffsetTest, NozzleCheckEveryChannelPrintsTheGroupOfThePass) {
    Model(kVerOffsetModel);
    CVerOffsetJetHoleTest& t = Build<CVerOffsetJetHoleTest>();
    const int N = 1024;
    const int first = N / 2 - t.m_nLabelGlyphH / 2;
    const int Lh = t.m_nLabelGlyphH;
    for (int pass : {0, 1}) {
        DrawPass(t, pass);
        for (int c : {0, 4, 7}) {
            SCOPED_TRACE(pass * 10 + c);
            // Unit 3 x 2 + 4 x 60 + 240 + 40 = 526; dash columns 62 apart,
            // 60 long; the block from X + 246 to X + 485.
            const int X = 526 * c;
            std::set<Dot> want;
            for (int n = 0; n < N; ++n) {
                if (n >= first && n < first + Lh) continue;
                const int column = 3 - n % 4;
                for (int i = 0; i < 60; ++i) want.emplace(pass, n, X + 62 * column + i);
                for (int x = X + 246; x <= X + 485; ++x) want.emplace(pass, n, x);
            }
            std::set<Dot> got;
            for (const Dot& d : InkedDots(t.Channel(c)))
                if (std::get<1>(d) < first || std::get<1>(d) >= first + Lh) got.insert(d);
            EXPECT_EQ(got, want);
        }
    }
}

TEST_F(VerOffsetTest, TiltCheckLinesPerGroupAndLabels) {
    CGlobalParam& p = Model(kVerOffsetModel);
    p.NewTestPicNotUse = 1;
    const int width = task.m_nBytesPerRow;
    CVerOffsetLeanCheck& t = Build<CVerOffsetLeanCheck>();
    EXPECT_EQ(task.m_nBytesPerRow, width);  // the factory's width stays
    EXPECT_EQ(t.m_nPassNum, 3);
    EXPECT_EQ(t.GetPassStep(0), 2048 - 256);
    EXPECT_EQ(t.GetPassStep(1), 1024);
    EXPECT_EQ(t.GetPassStep(2), 2048);
    EXPECT_EQ(t.GetPassStep(3), 2046);
    DrawPass(t, 0);
    // Channel 1: x0 = 2 x 288 + 300 = 876, x1 = 1164.
    std::set<Dot> want;
    for (int n = 0; n < 1024; ++n) {
        want.emplace(0, n, 876);
        want.emplace(1, n, 1164);
    }
    EXPECT_EQ(InkedDots(t.Channel(1)), want);
    DrawPass(t, 2);
    std::set<int> groups;
    for (const Dot& d : InkedDots(t.Channel(1))) groups.insert(std::get<0>(d));
    EXPECT_EQ(groups, (std::set<int>{0, 1}));

    p.GroupNo = 1;
    CVerOffsetLeanCheck& one = Build<CVerOffsetLeanCheck>();
    DrawPass(one, 2);
    groups.clear();
    for (const Dot& d : InkedDots(one.Channel(1))) groups.insert(std::get<0>(d));
    EXPECT_EQ(groups, (std::set<int>{0}));
    DrawPass(one, 0);
    EXPECT_EQ(InkedDots(one.Channel(1)).size(), 1024u);
}

TEST_F(VerOffsetTest, VerticalAlignmentBarsOfTheUnshiftedAndBlocksOfTheShifted) {
    Model(kVerOffsetModel);
    CVerOffsetVertTest& t = Build<CVerOffsetVertTest>();
    EXPECT_EQ(t.m_nPassNum, 2);
    EXPECT_EQ(t.GetPassStep(0), 2 * 2 * 1024 + 10);
    EXPECT_EQ(t.GetPassStep(1), 0);
    EXPECT_EQ(t.LabelNozzle(), 135);
    DrawPass(t, 0);
    // A = 400, v = 150: bars 250 apart; Ls = 150 + 7 x 250 = 1900, F = 300.
    const auto bar = [](std::set<Dot>& dots, int g, int x) {
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i <= 400; ++i) dots.emplace(g, 5 + 13 * j, x + i);
    };
    // The tested channels' bars stand 250 columns from the reference's, less
    // than labels 240 wide with half a digit (40) between them: their labels
    // take a second row. Channel 5's bar (at 2250) reaches the second group's
    // section, whose heads print the same rows, 200 columns before channel
    // 1's group-1 label there (at 2450) and 50 after the reference's (at
    // 2200): its label takes a third row, and the base line follows.
    ASSERT_EQ(t.m_nLabelGlyphW, 30);
    const int rows = t.TwoGroupLabels().Rows();
    EXPECT_EQ(rows, 3);
    const int base = 135 + 13 + rows * t.m_nLabelGlyphH;
    const auto baseLines = [&](std::set<Dot>& dots) {
        for (int x = 0; x <= 1900; ++x) dots.emplace(0, base, x);
        for (int x = 2200; x <= 4100; ++x) dots.emplace(1, base, x);
    };
    const auto withoutLabels = [rows](const std::set<Dot>& dots) {
        std::set<Dot> out;
        for (const Dot& d : dots)
            if (std::get<1>(d) < 135 || std::get<1>(d) >= 135 + rows * 32) out.insert(d);
        return out;
    };
    std::set<Dot> ref;
    for (int i = 0; i < 6; ++i) {
        bar(ref, 0, 500 * i);
        bar(ref, 1, 500 * i + 2200);
    }
    baseLines(ref);
    EXPECT_EQ(withoutLabels(InkedDots(t.Channel(0))), ref);
    std::set<Dot> three;
    bar(three, 0, 1250);
    bar(three, 1, 3450);
    baseLines(three);
    EXPECT_EQ(withoutLabels(InkedDots(t.Channel(3))), three);
    EXPECT_TRUE(InkedDots(t.Channel(6)).empty());  // offset channels wait for pass 1

    DrawPass(t, 1);
    CDataTransfer& r0 = t.Channel(0);
    CDataTransfer& six = t.Channel(6);
    CDataTransfer& seven = t.Channel(7);
    for (int row : {0, 1000, 2047}) {
        EXPECT_TRUE(Inked(r0, row, 50) && Inked(r0, row, 750) && Inked(r0, row, 1050));
        EXPECT_FALSE(Inked(r0, row, 49) || Inked(r0, row, 751) || Inked(r0, row, 1049));
        EXPECT_TRUE(Inked(six, row, 0) && Inked(six, row, 799));
        EXPECT_FALSE(Inked(six, row, 800) || Inked(six, row, 1000));
        EXPECT_TRUE(Inked(seven, row, 1000) && Inked(seven, row, 1799));
        EXPECT_FALSE(Inked(seven, row, 999) || Inked(seven, row, 1800));
    }
    EXPECT_TRUE(InkedDots(t.Channel(3)).empty());
}

TEST_F(VerOffsetTest, VerticalAlignmentWithoutOffsetsLeavesPassTwoEmpty) {
    CGlobalParam& p = Model(kVerOffsetModel);
    p.VerOffset.assign(p.VerOffset.size(), 0);
    CVerOffsetVertTest& t = Build<CVerOffsetVertTest>();
    EXPECT_TRUE(t.m_OffsetChannels.empty());
    DrawPass(t, 1);
    for (int c = 0; c < 8; ++c) EXPECT_TRUE(InkedDots(t.Channel(c)).empty()) << c;
    EXPECT_EQ(t.GetPassStep(0), 4106);
}

// The bar rows are laid out for heads of 128, 256 and 512 nozzles; a larger
// head takes the 512-nozzle head's rows (they lie in its first nozzles), a
// smaller unlisted one is refused with its nozzle count.
TEST_F(VerOffsetTest, VerticalAlignmentRefusesHeadsItHasNoRowsFor) {
    struct Case {
        int nozzles;
        bool fits;
        int rows, pitch;  // Nr and Gp of the rows it takes
    };
    const Case cases[] = {
        {128, true, 7, 8},    {256, true, 10, 13},  {512, true, 10, 13},
        {1000, true, 10, 13}, {1024, true, 10, 13}, {1280, true, 10, 13},
        {100, false, 0, 0},   {320, false, 0, 0},   {382, false, 0, 0},
    };
    CGlobalParam& p = Model(kVerOffsetModel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nozzles);
        p.HeadHoleNo = c.nozzles;
        CVerOffsetVertTest t(&host, &task, 1.0, 0, &glyphs);
        if (!c.fits) {
            EXPECT_NE(t.RefusalReason().find(std::to_string(c.nozzles)), std::string::npos);
            continue;
        }
        EXPECT_TRUE(t.RefusalReason().empty()) << t.RefusalReason();
        t.PreparePrint();
        EXPECT_EQ(t.m_nRows, c.rows);
        EXPECT_EQ(t.m_nRowPitch, c.pitch);
    }
}

// The KM1024i_6C2W_VerOffset sample's own head arrangement check, through
// its factory up to the print: its 1024-nozzle heads get the pattern sized
// and the bars of the 512-nozzle rows, with no refusal.
TEST_F(VerOffsetTest, TheVerOffsetSamplePrintsItsHeadArrangementCheck) {
    struct Sized : CVerOffsetTestFactroty {
        int bars = 0;  // rows of a short bar the sized pattern draws
        void PrintSized(CTestPrintBase& t) override {
            bars = static_cast<CVerOffsetVertTest&>(t).m_nRows;
        }
    };
    CGlobalParam& p = Model(kVerOffsetModel);
    p.OfflineDebugMode = 1;
    Sized f;
    f.m_strGlyphFolder = stelmar_test::BinDir();
    host.messages.clear();
    f.PrintTest(&host, kTestVertical, -1, -1, -1, -1);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(f.bars, 10);
}

}  // namespace
