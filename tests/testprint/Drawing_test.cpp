// The drawing surface of the test patterns on the transfer objects: what each
// primitive sets, and that nothing reaches outside the band, the head or the
// strips.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestPrintFixture.h"

namespace {

class DrawingTest : public TransferTest {
protected:
    CDataTransfer& Rows(int bits = 1, int strip = 0) {
        CGlobalParam& p = Load("KM512_UVUSB.ini");
        p.Strip = strip;
        p.StripPos = 2;
        p.StripWidth = 5;
        p.StripTrueWidth = 20;
        SetTask(720, 720, bits);
        CDataTransfer& t = Build();
        t.ClearRows();
        return t;
    }
    static std::vector<int> SetColumns(CDataTransfer& t, int row, int from, int to) {
        std::vector<int> set;
        for (int x = from; x <= to; ++x)
            if (Inked(t, row, x)) set.push_back(x);
        return set;
    }
};

TEST_F(DrawingTest, DashedLineSkipsTheColumnsOfItsPhase) {
    CDataTransfer& t = Rows();
    const int row = t.m_pHeads[0].m_pNozzleRow[10];
    t.DrawDashedLine(0, 10, 0, 7, 4, 0);
    EXPECT_EQ(SetColumns(t, row, -8, 16), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    t.ClearRows();
    t.DrawDashedLine(0, 10, 0, 7, 4, 1);
    EXPECT_EQ(SetColumns(t, row, -8, 16), (std::vector<int>{0, 2, 3, 4, 6, 7}));
    t.ClearRows();
    t.DrawDashedLine(0, 10, 0, 7, 4, 2);
    EXPECT_EQ(SetColumns(t, row, -8, 16), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DrawingTest, VerticalLineLevelsByBitsPerPixel) {
    struct Case {
        int bits, level;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {1, 0, {}},       {1, 1, {40}},     {1, 2, {40}},
        {2, 0, {41}},     {2, 1, {40}},     {2, 2, {40, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits * 10 + c.level);
        job.reset();
        CDataTransfer& t = Rows(c.bits);
        t.DrawVerticalLineLevel(1, 40, 3, 5, c.level);
        for (int n = 0; n < 8; ++n) {
            const int row = t.m_pHeads[1].m_pNozzleRow[static_cast<std::size_t>(n)];
            const std::vector<int> want = n >= 3 && n <= 5 ? c.columns : std::vector<int>{};
            EXPECT_EQ(SetColumns(t, row, 30, 50), want) << "nozzle " << n;
        }
    }
}

TEST_F(DrawingTest, LinesFollowTheNozzleRowsOfTheirGroup) {
    CDataTransfer& t = Rows();
    t.DrawVerticalLine(1, 100, 0, 511);
    t.DrawHorizontalLine(0, 7, 10, 29);
    const std::set<Dot> dots = InkedDots(t);
    std::set<Dot> want;
    for (int n = 0; n < 512; ++n) want.emplace(1, n, 100);
    for (int x = 10; x <= 29; ++x) want.emplace(0, 7, x);
    EXPECT_EQ(dots, want);
}

TEST_F(DrawingTest, BlocksCopyWholeBytesAtTheByteOfTheirColumn) {
    CDataTransfer& t = Rows();
    const unsigned char block[] = {0xA5, 0x0F, 0x81, 0x42};
    // The box's top nozzle (21) takes the block's first row.
    const int row0 = t.m_pHeads[0].m_pNozzleRow[21];
    const int row1 = t.m_pHeads[0].m_pNozzleRow[20];
    t.m_ppRows[row0][t.m_nImageStart + 2] = 0xFF;
    t.CopyBlockToRows(0, 19, 20, block, 2, 2);  // column 19 lies in byte 2
    EXPECT_EQ(t.m_ppRows[row0][t.m_nImageStart + 2], 0xA5);  // replaced, not ORed
    EXPECT_EQ(t.m_ppRows[row0][t.m_nImageStart + 3], 0x0F);
    EXPECT_EQ(t.m_ppRows[row1][t.m_nImageStart + 2], 0x81);
    EXPECT_EQ(t.m_ppRows[row1][t.m_nImageStart + 3], 0x42);
    t.CopyBlockToRows(0, 19, 22, nullptr, 2, 2);
    EXPECT_EQ(InkedDots(t).size(), 4u + 4u + 2u + 2u);
}

// A label knocks out what is under its box only when every byte there is
// solid ink (a label in a solid block); under any other box its dots are
// added, so that a tick, a line or a whole-byte bar beside it keeps its dots.
TEST_F(DrawingTest, LabelsKnockOutOnlyABoxOfSolidInk) {
    struct Case {
        const char* name;
        int bits;
        unsigned char under[2][3];
        bool knockedOut;
    };
    const Case cases[] = {
        {"solid block", 1, {{0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}}, true},
        {"one dot short of solid", 1, {{0xFF, 0xFF, 0xFF}, {0xFF, 0xFE, 0xFF}}, false},
        {"a whole-byte bar beside blank", 1, {{0x00, 0xFF, 0x00}, {0x00, 0xFF, 0x00}}, false},
        {"a bar and a tick", 1, {{0xFF, 0xFF, 0x1C}, {0xFF, 0xFF, 0x1C}}, false},
        {"blank", 1, {{0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}}, false},
        // Two bits a dot: a grey block holds a dot of some level everywhere.
        {"grey block", 2, {{0xFF, 0xAA, 0x55}, {0x55, 0xAA, 0xFF}}, true},
        {"grey with an empty dot", 2, {{0xFF, 0xAA, 0x55}, {0x55, 0xA8, 0xFF}}, false},
    };
    const unsigned char block[] = {0x18, 0x81, 0x42, 0x00, 0x24, 0x03};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job.reset();
        CDataTransfer& t = Rows(c.bits);
        const int at = t.m_nImageStart + 4;  // column 32 starts byte 4
        int rows[2];
        for (int i = 0; i < 2; ++i) {
            rows[i] = t.m_pHeads[0].m_pNozzleRow[static_cast<std::size_t>(30 + i)];
            for (int b = 0; b < 3; ++b) t.m_ppRows[rows[i]][at + b] = c.under[i][b];
        }
        t.LabelBlockToRows(0, 32, 30, block, 3, 2);
        for (int i = 0; i < 2; ++i)
            for (int b = 0; b < 3; ++b) {
                // Nozzle 31 is the box's top row: the block's first.
                const unsigned char glyph = block[(1 - i) * 3 + b];
                const unsigned char want =
                    c.knockedOut ? glyph : static_cast<unsigned char>(c.under[i][b] | glyph);
                EXPECT_EQ(t.m_ppRows[rows[i]][at + b], want) << "row " << i << " byte " << b;
            }
    }
}

// The box stands where the pattern put it, from its column on: the columns
// of its first byte left of that need not be solid, and are cut out with the
// rest of the byte.
TEST_F(DrawingTest, ALabelsBoxStartsAtItsColumn) {
    CDataTransfer& t = Rows();
    const int at = t.m_nImageStart + 4;
    const int row = t.m_pHeads[0].m_pNozzleRow[30];
    const unsigned char block[] = {0x0C, 0x30};
    t.m_ppRows[row][at] = 0xBF;  // column 33 blank, 35 .. 39 solid
    t.m_ppRows[row][at + 1] = 0xFF;
    t.LabelBlockToRows(0, 35, 30, block, 2, 1);
    EXPECT_EQ(t.m_ppRows[row][at], 0x0C);
    EXPECT_EQ(t.m_ppRows[row][at + 1], 0x30);
    t.m_ppRows[row][at] = 0xFB;  // column 37 blank: not a solid box
    t.m_ppRows[row][at + 1] = 0xFF;
    t.LabelBlockToRows(0, 35, 30, block, 2, 1);
    EXPECT_EQ(t.m_ppRows[row][at], 0xFF);
    EXPECT_EQ(t.m_ppRows[row][at + 1], 0xFF);
}

// Rows of a box off the head can keep nothing: the rows on the head decide.
TEST_F(DrawingTest, LabelRowsOffTheHeadLeaveTheDecisionToTheRest) {
    CDataTransfer& t = Rows();
    const int at = t.m_nImageStart + 4;
    const int row = t.m_pHeads[0].m_pNozzleRow[511];
    t.m_ppRows[row][at] = 0xFF;
    const unsigned char block[] = {0x7E, 0x3C};
    // Nozzle 512, the box's top row, is off the head: the block's second
    // row lands on nozzle 511.
    t.LabelBlockToRows(0, 32, 511, block, 1, 2);
    EXPECT_EQ(t.m_ppRows[row][at], 0x3C);
    t.m_ppRows[row][at] = 0x81;
    t.LabelBlockToRows(0, 32, 511, block, 1, 2);
    EXPECT_EQ(t.m_ppRows[row][at], 0xBD);
}

// Merged blocks add to solid bytes too; copied blocks replace any byte.
TEST_F(DrawingTest, MergedBlocksAddAndCopiedBlocksReplace) {
    CDataTransfer& t = Rows();
    const int row = t.m_pHeads[0].m_pNozzleRow[30];
    const int at = t.m_nImageStart + 4;
    const unsigned char block[] = {0x18, 0x81};
    t.m_ppRows[row][at] = 0xFF;
    t.m_ppRows[row][at + 1] = 0x1C;
    t.MergeBlockToRows(0, 32, 30, block, 2, 1);
    EXPECT_EQ(t.m_ppRows[row][at], 0xFF);
    EXPECT_EQ(t.m_ppRows[row][at + 1], 0x9D);
    t.CopyBlockToRows(0, 32, 30, block, 2, 1);
    EXPECT_EQ(t.m_ppRows[row][at], 0x18);
    EXPECT_EQ(t.m_ppRows[row][at + 1], 0x81);
}

TEST_F(DrawingTest, BlockToAllHeadsPutsItsFirstRowOnTop) {
    CDataTransfer& t = Rows();
    const int groups = 2;
    const unsigned char block[] = {0x11, 0x22};
    const int first = 100;
    t.CopyBlockToAllHeads(0, first, block, 1, 2);
    for (int j = 0; j < groups; ++j) {
        EXPECT_EQ(t.m_ppRows[first + j][t.m_nImageStart], 0x11);
        EXPECT_EQ(t.m_ppRows[first + groups + j][t.m_nImageStart], 0x22);
    }
}

// Blocks are stored top to bottom, as the glyph files hold their rows, and
// a band's rows run down the media (a RIP job's first row is the media's
// top) while a head's nozzles run up it: every way of placing a block puts
// its first row on the box's top row, so that every glyph reads upright.
TEST_F(DrawingTest, EveryBlockStandsUprightOnTheMedia) {
    enum class Place { Copy, Merge, Label, AllHeads };
    struct Case {
        const char* name;
        Place place;
        int group;
    };
    const Case cases[] = {
        {"copied", Place::Copy, 0},           {"merged", Place::Merge, 1},
        {"label", Place::Label, 0},           {"label, second group", Place::Label, 1},
        {"to all heads", Place::AllHeads, 0},
    };
    // Three rows no turn leaves as they are.
    const unsigned char block[] = {0xF0, 0x3C, 0x0F};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job.reset();
        CDataTransfer& t = Rows();
        const int at = t.m_nImageStart + 4;
        const int groups = t.m_pParam->GroupNo;
        std::vector<int> rows;  // the box's band rows
        switch (c.place) {
            case Place::Copy:
                t.CopyBlockToRows(c.group, 32, 40, block, 1, 3);
                break;
            case Place::Merge:
                t.MergeBlockToRows(c.group, 32, 40, block, 1, 3);
                break;
            case Place::Label:
                t.LabelBlockToRows(c.group, 32, 40, block, 1, 3);
                break;
            case Place::AllHeads:
                t.CopyBlockToAllHeads(32, 60, block, 1, 3);
                break;
        }
        if (c.place == Place::AllHeads) {
            for (int r = 60; r < 60 + 3 * groups; ++r) rows.push_back(r);
        } else {
            for (int n = 40; n < 43; ++n)
                rows.push_back(t.m_pHeads[static_cast<std::size_t>(c.group)]
                                   .m_pNozzleRow[static_cast<std::size_t>(n)]);
        }
        // Read top to bottom on the media: rising band rows.
        std::sort(rows.begin(), rows.end());
        std::vector<unsigned char> read;
        for (int r : rows) read.push_back(t.m_ppRows[r][at]);
        std::vector<unsigned char> want;
        const int repeat = c.place == Place::AllHeads ? groups : 1;
        for (unsigned char b : block) want.insert(want.end(), static_cast<std::size_t>(repeat), b);
        EXPECT_EQ(read, want);
    }
}

TEST_F(DrawingTest, NothingReachesOutsideTheBandTheHeadOrTheStrips) {
    CDataTransfer& t = Rows(1, 1);
    ASSERT_GT(t.m_nLeftStripBytes, 0);
    t.PrepareTestBand();
    // The strips as the band set-up filled them.
    const auto strips = [&] {
        std::vector<unsigned char> s;
        for (int r = 0; r < t.m_nBandRows; ++r) {
            const unsigned char* row = t.m_ppRows[r];
            s.insert(s.end(), row + t.m_nImageStart - t.m_nLeftStripBytes, row + t.m_nImageStart);
            const int right = t.m_nImageStart + t.m_nLineBytes;
            s.insert(s.end(), row + right, row + right + t.m_nRightStripBytes);
        }
        return s;
    };
    const std::vector<unsigned char> before = strips();
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](unsigned char v) { return v != 0; }));
    const int wide = 8 * t.m_nRowBytes;
    t.DrawHorizontalLine(0, 3, -wide, 2 * wide);
    t.DrawHorizontalLineRaw(t.m_nBandRows + 5, 0, 100);
    t.DrawHorizontalLineRaw(-1, 0, 100);
    t.DrawVerticalLine(0, 5, -10, 5000);
    t.DrawVerticalLine(7, 5, 0, 10);
    t.DrawVerticalLineRaw(9, -100, t.m_nBandRows + 100);
    t.DrawDashedLine(1, 600, 0, 100, 2, 0);
    std::vector<unsigned char> big(static_cast<std::size_t>(t.m_nRowBytes + 64) * 40, 0xFF);
    t.CopyBlockToRows(0, -8 * 40, 500, big.data(), t.m_nRowBytes + 64, 40);
    t.CopyBlockToAllHeads(wide, t.m_nBandRows - 2, big.data(), 8, 4);
    EXPECT_EQ(strips(), before);
    // The long line fills the row's margins and image, not its strips.
    const int row = t.m_pHeads[0].m_pNozzleRow[3];
    EXPECT_EQ(t.m_ppRows[row][0], 0xFF);
    EXPECT_EQ(t.m_ppRows[row][t.m_nRowBytes - 1], 0xFF);
    // Clearing takes the image and the margins and keeps the strips.
    t.ClearRows();
    EXPECT_EQ(strips(), before);
    const int leftStrip = t.m_nImageStart - t.m_nLeftStripBytes;
    const int rightMargin = t.m_nImageStart + t.m_nLineBytes + t.m_nRightStripBytes;
    for (int r = 0; r < t.m_nBandRows; ++r) {
        const unsigned char* bytes = t.m_ppRows[r];
        const auto zero = [&](int from, int to) {
            return std::all_of(bytes + from, bytes + to, [](unsigned char v) { return v == 0; });
        };
        ASSERT_TRUE(zero(0, leftStrip) && zero(t.m_nImageStart, t.m_nImageStart + t.m_nLineBytes) &&
                    zero(rightMargin, t.m_nRowBytes))
            << "row " << r;
    }
}

TEST_F(DrawingTest, ALineSetsEveryColumnOfItsSpanButTheStrips) {
    // Spans that start and end on every bit of a byte, one dot long, odd
    // widths, and spans that run into, across and out of a strip or off the
    // row's either end: the row holds the span's columns whose bytes lie
    // outside the strips, and nothing else.
    CDataTransfer& t = Rows(1, 1);
    ASSERT_GT(t.m_nLeftStripBytes, 0);
    ASSERT_GT(t.m_nRightStripBytes, 0);
    const long base = 8L * t.m_nImageStart + t.DrawShift();
    const long leftStrip = 8L * (t.m_nImageStart - t.m_nLeftStripBytes);
    const long rightStrip = 8L * (t.m_nImageStart + t.m_nLineBytes);
    const long rowBits = 8L * t.m_nRowBytes;
    std::vector<std::pair<long, long>> spans;  // absolute bits, first and last
    for (long a = 0; a < 8; ++a)
        for (long w : {1L, 2L, 7L, 8L, 9L, 17L, 64L, 129L}) spans.emplace_back(40 + a, 40 + a + w - 1);
    for (long edge : {leftStrip, 8L * t.m_nImageStart, rightStrip,
                      rightStrip + 8L * t.m_nRightStripBytes})
        for (long d : {-9L, -8L, -1L, 0L, 1L, 7L})
            for (long w : {1L, 3L, 8L, 16L, 27L}) spans.emplace_back(edge + d, edge + d + w - 1);
    spans.emplace_back(-20, 5);
    spans.emplace_back(rowBits - 5, rowBits + 20);
    spans.emplace_back(leftStrip - 3, rightStrip + 8L * t.m_nRightStripBytes + 3);
    const int row = t.m_pHeads[0].m_pNozzleRow[3];
    const auto drawable = [&](long bit) {
        return bit >= 0 && bit < rowBits && !(bit >= leftStrip && bit < 8L * t.m_nImageStart) &&
               !(bit >= rightStrip && bit < rightStrip + 8L * t.m_nRightStripBytes);
    };
    for (const auto& [first, last] : spans) {
        SCOPED_TRACE(std::to_string(first) + ".." + std::to_string(last));
        t.ClearRows();
        const std::vector<unsigned char> before(t.m_ppRows[row], t.m_ppRows[row] + t.m_nRowBytes);
        std::vector<unsigned char> want = before;
        for (long bit = first; bit <= last; ++bit)
            if (drawable(bit)) want[static_cast<std::size_t>(bit / 8)] |= 0x80 >> (bit % 8);
        t.DrawHorizontalLine(0, 3, static_cast<int>(first - base), static_cast<int>(last - base));
        ASSERT_EQ(std::vector<unsigned char>(t.m_ppRows[row], t.m_ppRows[row] + t.m_nRowBytes), want);
    }
}

TEST_F(DrawingTest, AVerticalLineTakesTheRowsOfItsNozzlesLeadRowsUp) {
    // Each of the head's nozzles a vertical line covers puts its dot where a
    // one-dot horizontal line of that nozzle puts it, with and without lead
    // rows; the nozzles the line asks past the head's first and last are
    // noted off the head, as are those the lead takes past its last.
    for (int lead : {0, 4, 9}) {
        SCOPED_TRACE(lead);
        job.reset();
        CDataTransfer& t = Rows();
        t.SetLeadRows(lead);
        const int nozzles = static_cast<int>(t.m_pHeads[1].m_pNozzleRow.size());
        t.DrawVerticalLine(1, 37, -3, nozzles + 2);
        const std::set<Dot> vertical = InkedDots(t);
        const long offVertical = t.GetDrawExtent().offNozzleDots;
        t.ClearRows();
        t.ResetDrawExtent();
        for (int n = 0; n < nozzles; ++n) t.DrawHorizontalLine(1, n, 37, 37);
        EXPECT_EQ(vertical, InkedDots(t));
        EXPECT_EQ(offVertical, t.GetDrawExtent().offNozzleDots + 6);
        EXPECT_FALSE(vertical.empty());
    }
}

TEST_F(DrawingTest, InkedRowsAreEmptyWithoutStripAndFoundWithIt) {
    {
        CDataTransfer& t = Rows(1, 0);
        t.DrawHorizontalLine(0, 3, 0, 10);
        int first = 0, last = 0;
        t.FindInkedRows(&first, &last);
        EXPECT_GT(first, last);
    }
    job.reset();
    CDataTransfer& t = Rows(1, 1);
    t.PrepareTestBand();
    t.DrawHorizontalLine(0, 3, 0, 10);
    t.DrawHorizontalLine(1, 200, 0, 10);
    int first = 0, last = 0;
    t.FindInkedRows(&first, &last);
    const int a = t.m_pHeads[0].m_pNozzleRow[3];
    const int b = t.m_pHeads[1].m_pNozzleRow[200];
    EXPECT_EQ(first, std::min(a, b));
    EXPECT_EQ(last, std::max(a, b));
}

TEST_F(DrawingTest, TestBandTakesTheWholeWindow) {
    CDataTransfer& t = Rows();
    t.m_nDirection = 1;
    t.PrepareTestBand();
    const HeadRowRecord& h = t.m_pHeads[0];
    EXPECT_EQ(t.GetPrintColumns(), h.m_nFwdLast - h.m_nFwdFirst + 1);
    EXPECT_EQ(h.m_nCurRevFirst, h.m_nRevFirst);
    EXPECT_EQ(t.m_bExtraSpan, 0);
}

}  // namespace
