// The FourWhite vernier ticks drawn with the store's line widths: every tick
// line CaliLineWidthVer columns wide, the bar joining a lower or upper tick
// CaliLineWidthHori nozzles high, and at two bits a dot the mark lines one
// dot (two columns) apart. Worked by hand on a six-channel model with two
// white channels (2 x 512 nozzles, whites behind).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CFourWhiteTestHori.h"

namespace {

using FourWhiteLineWidthsTest = TestPrintTest;

// The columns of nozzle row n of group 0 between two columns, relative to
// column c.
std::set<int> RowColumns(const std::set<Dot>& dots, int n, int c, int from, int to) {
    std::set<int> columns;
    for (int x = c + from; x < c + to; ++x)
        if (dots.count({0, n, x})) columns.insert(x - c);
    return columns;
}

std::set<int> Span(int first, int last, int step = 1) {
    std::set<int> s;
    for (int x = first; x <= last; x += step) s.insert(x);
    return s;
}

std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const std::set<int>& p : parts) all.insert(p.begin(), p.end());
    return all;
}

struct WidthCase {
    const char* name;
    int bpp, lh, lv, bare;
    int c;                    // column of the middle tick of scale column 0
    std::set<int> tick;       // columns of a tick's row, relative to c
    std::set<int> bar;        // columns of a joining bar, relative to c
    std::vector<int> barRows; // lower bar nozzles (upper: from 96 on)
};

// bpp 1: pitch 120, tick width 50, marks 10: centre 15..34, sides from
// c - 15 (5 columns) and from c - 15 + 50 + 25 = c + 60.
// bpp 2: pitch 240, tick width 100, marks 20 one dot (two columns) apart:
// centre lines 30, 32 .. 68, sides from c - 30 and c - 30 + 100 + 50 =
// c + 120, five lines each; a line fills both bits of its dot, so a line at
// x inks x and x + 1 (the marks end on 69, not 70).
const WidthCase kWidthCases[] = {
    {"plain", 1, 1, 1, 0, 20 + 8 * 120,
     Join({Span(-15, -11), {0}, Span(15, 34), {50}, Span(60, 64)}),
     Join({Span(-15, -11), Span(0, 50), Span(60, 64)}), {24}},
    {"widths 2 and 3", 1, 2, 3, 0, 20 + 8 * 120,
     Join({Span(-15, -11), {0, 1, 2}, Span(15, 34), {50, 51, 52}, Span(60, 64)}),
     Join({Span(-15, -11), Span(0, 52), Span(60, 64)}), {24, 25}},
    {"bare, widths 2", 1, 2, 2, 1, 20 + 8 * 120, {0, 1, 50, 51}, Span(0, 51), {24, 25}},
    {"widths 0 print as 1", 1, 0, 0, 1, 20 + 8 * 120, {0, 50}, Span(0, 50), {24}},
    {"two bits, widths 1", 2, 1, 1, 0, 40 + 8 * 240,
     Join({Span(-30, -21), {0, 1}, Span(30, 69), {100, 101}, Span(120, 129)}),
     Join({Span(-30, -21), Span(0, 101), Span(120, 129)}), {24}},
    {"two bits, widths 3", 2, 3, 3, 0, 40 + 8 * 240,
     Join({Span(-30, -21), Span(0, 3), Span(30, 69), Span(100, 103), Span(120, 129)}),
     Join({Span(-30, -21), Span(0, 103), Span(120, 129)}), {24, 25, 26}},
};

TEST_F(FourWhiteLineWidthsTest, TicksBarsAndMarksTakeTheStoreWidths) {
    for (const WidthCase& w : kWidthCases) {
        SCOPED_TRACE(w.name);
        objects.clear();
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.WhiteColorNo = 2;
        p.WhiteHeadVerPos = 512;
        p.HoriTestType = 0;
        p.NewTestPicNotUse = w.bare;
        task.m_nBitsPerDot = w.bpp;
        CFourWhiteTestHori& t = Build<CFourWhiteTestHori>();
        // Set after the test is made: the drawer reads them for every scale.
        p.CaliLineWidthHori = w.lh;
        p.CaliLineWidthVer = w.lv;
        const int from = -45 * w.bpp, to = 70 * w.bpp;

        // Pass 0: the reference (channel 0) over nozzles 36 .. 84, no bar.
        DrawPass(t, 0);
        const std::set<Dot> ref = InkedDots(t.Channel(0));
        for (int n : {36, 60, 84}) EXPECT_EQ(RowColumns(ref, n, w.c, from, to), w.tick) << n;
        EXPECT_TRUE(RowColumns(ref, 35, w.c, from, to).empty());
        EXPECT_TRUE(RowColumns(ref, 85, w.c, from, to).empty());

        // Pass 4: the first white (channel 4) prints its lower scale over
        // nozzles 24 .. 48; its middle tick meets the reference's.
        DrawPass(t, 4);
        const std::set<Dot> lower = InkedDots(t.Channel(4));
        for (int n = 23; n <= 49; ++n) {
            const bool isBar = std::count(w.barRows.begin(), w.barRows.end(), n) > 0;
            const std::set<int> want = n < 24 || n > 48 ? std::set<int>{} : isBar ? w.bar : w.tick;
            EXPECT_EQ(RowColumns(lower, n, w.c, from, to), want) << "nozzle " << n;
        }

        // Pass 5: the upper scale over 72 .. 96, its bar from nozzle 96 down
        // (below the tick lines when it is more than one nozzle high).
        DrawPass(t, 5);
        const std::set<Dot> upper = InkedDots(t.Channel(4));
        EXPECT_EQ(RowColumns(upper, 72, w.c, from, to), w.tick);
        EXPECT_EQ(RowColumns(upper, 96, w.c, from, to), w.bar);
        const int high = std::max(w.lh, 1);
        for (int h = 1; h < high; ++h)
            EXPECT_EQ(RowColumns(upper, 96 + h, w.c, from, to), Span(0, 50 * w.bpp)) << h;
        EXPECT_TRUE(RowColumns(upper, 96 + high, w.c, from, to).empty());
    }
}

// Tick i of a compared scale stands (8 - i) x unit x bits-a-dot columns right
// of the reference tick i, whatever the widths; only the middle ticks meet.
TEST_F(FourWhiteLineWidthsTest, WideTicksMeetOnlyAtTheMiddle) {
    struct Case {
        int bpp, type, lv;
        int shift;  // columns between neighbouring offsets
    };
    const Case cases[] = {{1, 0, 3, 10}, {2, 0, 2, 20}, {1, 1, 2, 1}, {2, 1, 1, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.bpp) + "/" + std::to_string(k.type) + "/" +
                     std::to_string(k.lv));
        objects.clear();
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.WhiteColorNo = 2;
        p.WhiteHeadVerPos = 512;
        p.HoriTestType = k.type;
        p.NewTestPicNotUse = 1;
        task.m_nBitsPerDot = k.bpp;
        CFourWhiteTestHori& t = Build<CFourWhiteTestHori>();
        p.CaliLineWidthVer = k.lv;
        p.CaliLineWidthHori = 1;
        const int P = 120 * k.bpp, X = 20 * k.bpp;
        DrawPass(t, 0);
        const std::set<Dot> ref = InkedDots(t.Channel(0));
        DrawPass(t, 4);
        const std::set<Dot> lower = InkedDots(t.Channel(4));
        for (int i = 0; i <= 16; ++i) {
            const int c = X + i * P;
            const int moved = c + (8 - i) * k.shift;
            // lv lines, each filling its dot's bits.
            const int extent = k.lv + k.bpp - 1;
            for (int w = 0; w < extent; ++w) {
                EXPECT_TRUE(ref.count({0, 40, c + w})) << i;
                EXPECT_TRUE(lower.count({0, 40, moved + w})) << i;
            }
            EXPECT_FALSE(lower.count({0, 40, moved + extent}) || lower.count({0, 40, moved - 1})) << i;
            // The compared tick covers the reference tick exactly only in
            // the middle.
            EXPECT_EQ(RowColumns(lower, 40, c, -5, 60 * k.bpp) == RowColumns(ref, 40, c, -5, 60 * k.bpp),
                      i == 8)
                << i;
        }
    }
}

}  // namespace
