// The Kt family's head checks: widths, pass counts, steps, and the dots each
// pattern draws per channel, against values worked out by hand.

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKtJetHoleTest.h"
#include "testprint/CKtLevelTest.h"
#include "testprint/CKtVertTest.h"
#include "testprint/KtLeanCheck.h"

namespace {

using KtHeadChecksTest = TestPrintTest;

// The dots of a dash column: nozzles n in [0, N) of group g with n % 4 == k
// from x to x + len - 1.
void AddDashes(std::set<Dot>& dots, int g, int N, int k, int x, int len) {
    for (int n = k; n < N; n += 4)
        for (int i = 0; i < len; ++i) dots.emplace(g, n, x + i);
}

TEST_F(KtHeadChecksTest, NozzleCheckLayoutByGroupsAndColours) {
    struct Case {
        const char* model;
        int colorNo, groups, white, whitePos;
        int passes, bytesPerRow;
    };
    // Block stride 3 x 4 + 4 x 80 + 320 + 120 = 772 dots at scale 1; width
    // (h x 652 + 120 (h - 1)) / 8 + 2.
    const Case cases[] = {
        {"KM512_UVUSB.ini", 6, 2, 0, 0, 2, (6 * 652 + 600) / 8 + 2},
        {"KM512_UVUSB.ini", 4, 1, 0, 0, 1, (4 * 652 + 360) / 8 + 2},
        {"KM512_UVUSB.ini", 4, 3, 0, 0, 3, (4 * 652 + 360) / 8 + 2},
        {"KM512_UVUSB.ini", 4, 4, 0, 0, 4, (4 * 652 + 360) / 8 + 2},
        {"KM512_UVUSB.ini", 5, 2, 1, 1, 2, (4 * 652 + 360) / 8 + 2},
        {"KM512_UVUSB.ini", 5, 2, 1, 0, 2, (5 * 652 + 480) / 8 + 2},
        {"KM512_UVUSB.ini", 7, 2, 1, 1, 2, (6 * 652 + 600) / 8 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorNo) + "x" + std::to_string(c.groups));
        CGlobalParam& p = Model(c.model);
        p.ColorNo = c.colorNo;
        p.GroupNo = c.groups;
        p.WhiteColorNo = c.white;
        p.WhiteHeadVerPos = c.whitePos;
        CKtJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(task.m_nBytesPerRow, c.bytesPerRow);
        for (int pass = 0; pass < c.passes; ++pass)
            EXPECT_EQ(t.GetPassStep(pass), pass <= 1 ? 512 * c.groups + 40 : 0);
    }
}

TEST_F(KtHeadChecksTest, NozzleCheckDrawsOneDashPerNozzleAndTheLabelInItsBlock) {
    Model("KM512_UVUSB.ini");
    CKtJetHoleTest& t = Build<CKtJetHoleTest>();
    const int N = 512;
    for (int pass = 0; pass < 2; ++pass) {
        DrawPass(t, pass);
        for (int c : {0, 5}) {
            SCOPED_TRACE(pass * 10 + c);
            const int X = 772 * c;
            std::set<Dot> dots = InkedDots(t.Channel(c));
            // Outside the label's rows: the dashes and the solid block.
            std::set<Dot> outside, want;
            const int labelFirst = N / 2 - t.m_nLabelGlyphH / 2;
            for (const Dot& d : dots)
                if (std::get<1>(d) < labelFirst || std::get<1>(d) >= labelFirst + t.m_nLabelGlyphH)
                    outside.insert(d);
            for (int k = 0; k < 4; ++k) AddDashes(want, pass, N, k, X + (3 - k) * 84, 80);
            for (int n = 0; n < N; ++n)
                for (int x = X + 332; x <= X + 651; ++x) want.emplace(pass, n, x);
            std::erase_if(want, [&](const Dot& d) {
                return std::get<1>(d) >= labelFirst && std::get<1>(d) < labelFirst + t.m_nLabelGlyphH;
            });
            EXPECT_EQ(outside, want);
            // Inside the block, the label replaces the block's bytes from the
            // byte that holds X + 12 + 480 - 4 x 30; the glyph's first columns
            // are blank.
            const int labelX = (X + 492 - 4 * t.m_nLabelGlyphW) / 8 * 8;
            const int mid = labelFirst + t.m_nLabelGlyphH / 2;
            EXPECT_FALSE(dots.count({pass, labelFirst, labelX}));
            EXPECT_TRUE(dots.count({pass, labelFirst, labelX - 1}));
            EXPECT_TRUE(dots.count({pass, mid, X + 332}));
            // Each dash of a nozzle is its own: 80 dots between gaps.
            EXPECT_TRUE(dots.count({pass, 0, X + 252}));
            EXPECT_FALSE(dots.count({pass, 0, X + 251}));
            EXPECT_TRUE(dots.count({pass, 3, X}));
            EXPECT_FALSE(dots.count({pass, 3, X + 80}));
        }
    }
    DrawPass(t, 2);
    EXPECT_TRUE(InkedDots(t.Channel(0)).empty());
}

TEST_F(KtHeadChecksTest, NozzleCheckGivesTheRemainderNozzlesDashesToo) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.HeadHoleNo = 382;
    CKtJetHoleTest& t = Build<CKtJetHoleTest>();
    DrawPass(t, 0);
    const std::set<Dot> dots = InkedDots(t.Channel(0));
    // Nozzle 380 goes to column 3, 381 to column 2.
    EXPECT_TRUE(dots.count({0, 380, 3 * 84}));
    EXPECT_FALSE(dots.count({0, 380, 2 * 84}));
    EXPECT_TRUE(dots.count({0, 381, 2 * 84}));
    EXPECT_FALSE(dots.count({0, 381, 3 * 84}));
}

TEST_F(KtHeadChecksTest, LevelCheckLinesOverTheBed) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    task.m_nBytesPerRow = 150;  // 1200 dots: pitches at 0, 400 and 800
    CKtLevelTest& t = Build<CKtLevelTest>();
    EXPECT_EQ(t.m_nPassNum, 1);
    EXPECT_EQ(t.GetPassStep(0), p.HeadHoleNo * p.GroupNo);
    DrawPass(t, 0);
    for (int c : {0, 3}) {
        std::set<Dot> want;
        for (int x0 : {0, 400, 800}) {
            const int x = x0 + 20 * c;
            for (int n = 0; n <= 169; ++n) want.emplace(1, n, x);
            for (int n = 171; n <= 340; ++n) want.emplace(0, n, x);
        }
        EXPECT_EQ(InkedDots(t.Channel(c)), want) << c;
    }
}

TEST_F(KtHeadChecksTest, TiltCheckLinesMarksAndOverlappingFeeds) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.NewTestPicNotUse = 1;
    KtLeanCheck& t = Build<KtLeanCheck>();
    EXPECT_EQ(t.m_nPassNum, 3);
    EXPECT_EQ(task.m_nBytesPerRow, 900);
    EXPECT_EQ(t.GetPassStep(0), 1024 - 51);
    EXPECT_EQ(t.GetPassStep(1), 512);
    EXPECT_EQ(t.GetPassStep(2), 1024);
    DrawPass(t, 1);
    // Without marks: one line per head, x = 2c x 293 + 300 and 293 further.
    std::set<Dot> want;
    for (int n = 0; n < 512; ++n) {
        want.emplace(0, n, 2 * 2 * 293 + 300);
        want.emplace(1, n, 2 * 2 * 293 + 300 + 293);
    }
    EXPECT_EQ(InkedDots(t.Channel(2)), want);

    p.NewTestPicNotUse = 0;
    KtLeanCheck& marked = Build<KtLeanCheck>();
    DrawPass(marked, 0);
    const std::set<Dot> dots = InkedDots(marked.Channel(0));
    // Mw = 8: marks at 300 - 32 .. 300 - 25, and from 300 - 32 - 40 by twos.
    for (int x : {300, 268, 275, 228, 229, 242, 243, 324, 331, 356, 357, 370, 371})
        EXPECT_TRUE(dots.count({0, 100, x})) << x;
    for (int x : {267, 276, 299, 301, 323, 332, 227, 244, 355, 372})
        EXPECT_FALSE(dots.count({0, 100, x})) << x;
}

TEST_F(KtHeadChecksTest, VerticalCheckBarsOverlapTheReferenceColumns) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.GroupNo = 1;
    p.ColorNo = 4;
    CKtVertTest& t = Build<CKtVertTest>();
    EXPECT_EQ(t.m_nPassNum, 1);
    EXPECT_EQ(task.m_nBytesPerRow, 1100 / 2);
    EXPECT_EQ(t.GetPassStep(0), 512 + 10);
    DrawPass(t, 0);
    // Reference columns of channel 0 at 2k x 250 (k = 0..3), channel 2's bars
    // at 3 x 250, each 401 dots wide, on nozzles 5 + 13 l.
    const std::set<Dot> ref = InkedDots(t.Channel(0));
    const std::set<Dot> two = InkedDots(t.Channel(2));
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(ref.count({0, 5, 500 * k}));
        EXPECT_TRUE(ref.count({0, 122, 500 * k + 400}));
    }
    EXPECT_FALSE(ref.count({0, 5, 401}));
    EXPECT_TRUE(two.count({0, 5, 750}));
    EXPECT_TRUE(two.count({0, 122, 1150}));
    EXPECT_FALSE(two.count({0, 5, 749}));
    EXPECT_FALSE(two.count({0, 6, 800}));
    // The bars stand 250 columns apart, less than labels 8 x 30 = 240 wide
    // with half a digit (40) between them: the tested channels' labels take
    // the row under the reference's, and the long bar lies under both, on
    // nozzle 10 x 13 + 5 + 13 + 2 x 32, from 0 to 150 + 7 x 250.
    ASSERT_EQ(t.m_nLabelGlyphW, 30);
    const int longRow = 130 + 5 + 13 + 2 * t.m_nLabelGlyphH;
    EXPECT_TRUE(two.count({0, longRow, 0}));
    EXPECT_TRUE(two.count({0, longRow, 1900}));
    EXPECT_FALSE(two.count({0, longRow, 1901}));
}

}  // namespace
