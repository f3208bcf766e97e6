// Which head each cell of the horizontal value panels stands for, which cells
// are disabled, the copies to and from the tables, and the adjust steps.
#include "ui/calibration/HoriGridLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "LayoutKeysMaker.h"

namespace {

// A panel drawn as eight rows of eight characters: '.' an enabled empty cell,
// 'x' a disabled empty cell, '*' a disabled cell with a head, else the channel
// of the cell's head (A and B for channels 10 and 11).
std::vector<std::string> Picture(const HoriGridLayout& layout, bool forward) {
    // Both flag arrays are flat, row times 8 plus column, so row 6, column 3 is index 51.
    const GridFlags& disabled = forward ? layout.forwardDisabled : layout.reverseDisabled;
    std::vector<std::string> rows(kGridSide, std::string(kGridSide, '.'));
    for (int r = 0; r < kGridSide; ++r) {
        for (int g = 0; g < kGridSide; ++g) {
            const GridCell* cell = layout.At(r, g);
            const bool off = disabled[static_cast<size_t>(r * kGridSide + g)];
            char c = off ? 'x' : '.';
            // The channel indexes the string directly, so 10 gives 'A' and 11, the last that fits,
            // gives 'B'. A disabled head prints '*' and hides its channel; tests that care which
            // head it is ask CellOf instead.
            if (cell) c = off ? '*' : "0123456789AB"[cell->channel];
            rows[static_cast<size_t>(r)][static_cast<size_t>(g)] = c;
        }
    }
    return rows;
}

using Rows = std::vector<std::string>;

// Compares whole panels as pictures, so a head in a wrong cell and a wrongly disabled empty cell
// both show up. Keys takes its numbers in the order of the case names: C, W, G.
TEST(HoriGridLayoutTest, LayoutsPlaceHeadsAndDisableCells) {
    struct Case {
        const char* name;
        HeadLayoutKeys keys;
        Rows forward;
        Rows reverse;  // empty: as the forward panel
    };
    HeadLayoutKeys eightFourPlain = Keys(8, 4, 4);
    HeadLayoutKeys eightFourOffset = Keys(8, 4, 4);
    // Moves the white channels 4 to 7 from a row each into the shared row 6 with two cells apiece.
    // Four channels times two fill the eight columns, so only two of the four groups get a white
    // cell.
    eightFourOffset.whiteHeadVerPos = 1;
    HeadLayoutKeys eightTwoSixOil = Keys(8, 2, 6);
    // With oil, channel 7 gets row 7 with its cells enabled; the same keys without it, further
    // down the table, give channel 7 no cell.
    eightTwoSixOil.oilColorNo = 1;
    HeadLayoutKeys wcv = Keys(12, 8, 2);
    // The eight white channels 4 to 11 take two cells each, 16 in all, which fill rows 4 and 5 and
    // leave row 6 disabled.
    wcv.wcvMode = 1;
    // Rows 0 to 5 hold colours, row 6 is W and row 7 is O. A key combination with no entry places
    // no head, yet its cells stay enabled, apart from the O row in the C4 case. "C8 W2 G6 no oil"
    // is the one case with a reverse picture of its own: the last two W cells are disabled in the
    // forward panel but enabled in the reverse one.
    const Case cases[] = {
        {"C4 G3",
         Keys(4, 0, 3),
         {"000xxxxx", "111xxxxx", "222xxxxx", "333xxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx",
          "xxxxxxxx"},
         {}},
        {"C4 G5 (no entry: O row only)",
         Keys(4, 0, 5),
         {"........", "........", "........", "........", "........", "........", "........",
          "xxxxxxxx"},
         {}},
        {"C5 W1 G2",
         Keys(5, 1, 2),
         {"00xxxxxx", "11xxxxxx", "22xxxxxx", "33xxxxxx", "xxxxxxxx", "xxxxxxxx", "44xxxxxx",
          "xxxxxxxx"},
         {}},
        {"C6 W1 G4",
         Keys(6, 1, 4),
         {"0000xxxx", "1111xxxx", "2222xxxx", "3333xxxx", "4444xxxx", "****xxxx", "....xxxx",
          "xxxxxxxx"},
         {}},
        {"C6 W2 G2",
         Keys(6, 2, 2),
         {"00xxxxxx", "11xxxxxx", "22xxxxxx", "33xxxxxx", "xxxxxxxx", "xxxxxxxx", "4455xxxx",
          "xxxxxxxx"},
         {}},
        {"C8 W0 G2",
         Keys(8, 0, 2),
         {"00xxxxxx", "11xxxxxx", "22xxxxxx", "33xxxxxx", "44xxxxxx", "55xxxxxx", "66xxxxxx",
          "**xxxxxx"},
         {}},
        {"C8 W4 G1",
         Keys(8, 4, 1),
         {"0xxxxxxx", "1xxxxxxx", "2xxxxxxx", "3xxxxxxx", "xxxxxxxx", "xxxxxxxx", "4***xxxx",
          "xxxxxxxx"},
         {}},
        {"C8 W4 G4 plain",
         eightFourPlain,
         {"0000xxxx", "1111xxxx", "2222xxxx", "3333xxxx", "4444xxxx", "5555xxxx", "6666xxxx",
          "****xxxx"},
         {}},
        {"C8 W4 G4 offset",
         eightFourOffset,
         {"0000xxxx", "1111xxxx", "2222xxxx", "3333xxxx", "xxxxxxxx", "xxxxxxxx", "44556677",
          "xxxxxxxx"},
         {}},
        {"C8 W2 G6 oil",
         eightTwoSixOil,
         {"000000xx", "111111xx", "222222xx", "333333xx", "444444xx", "555555xx", "666666xx",
          "777777xx"},
         {}},
        {"C8 W2 G6 no oil (channel 7 does not fit: left out)",
         Keys(8, 2, 6),
         {"000000xx", "111111xx", "222222xx", "333333xx", "444444xx", "555555xx", "666666xx",
          "xxxxxxxx"},
         {"000000xx", "111111xx", "222222xx", "333333xx", "444444xx", "555555xx", "666666..",
          "xxxxxxxx"}},
        {"C8 W3 (nothing)",
         Keys(8, 3, 2),
         {"........", "........", "........", "........", "........", "........", "........",
          "........"},
         {}},
        {"C8 W2 G3 (no entry: nothing)",
         Keys(8, 2, 3),
         {"........", "........", "........", "........", "........", "........", "........",
          "........"},
         {}},
        {"C10 W4 G2",
         Keys(10, 4, 2),
         {"00xxxxxx", "11xxxxxx", "22xxxxxx", "33xxxxxx", "44xxxxxx", "55xxxxxx", "66778899",
          "xxxxxxxx"},
         {}},
        {"C12 W8 G2 WCV",
         wcv,
         {"00xxxxxx", "11xxxxxx", "22xxxxxx", "33xxxxxx", "44556677", "8899AABB", "xxxxxxxx",
          "xxxxxxxx"},
         {}},
        {"C3 (unknown: untouched)",
         Keys(3, 0, 2),
         {"........", "........", "........", "........", "........", "........", "........",
          "........"},
         {}},
    };
    for (const Case& c : cases) {
        const HoriGridLayout layout = LayoutHoriGrid(c.keys);
        EXPECT_EQ(Picture(layout, true), c.forward) << c.name;
        EXPECT_EQ(Picture(layout, false), c.reverse.empty() ? c.forward : c.reverse) << c.name;
    }
}

TEST(HoriGridLayoutTest, WhiteCellsOfEachGroupSitSideBySide) {
    // Channel 5 of C6 W2 G2 is the second white channel: W row, columns 2 and 3.
    const HoriGridLayout layout = LayoutHoriGrid(Keys(6, 2, 2));
    ASSERT_NE(layout.CellOf(5, 1), nullptr);
    // GridCell reads row, column, channel, group. The column is (channel - 4) * groups + group,
    // here (5 - 4) * 2 + 1 = 3.
    EXPECT_EQ(*layout.CellOf(5, 1), (GridCell{6, 3, 5, 1}));
    EXPECT_EQ(*layout.CellOf(4, 0), (GridCell{6, 0, 4, 0}));
}

TEST(HoriGridLayoutTest, TheCwcModeShowsGroupsFromTwoUp) {
    HeadLayoutKeys keys = Keys(8, 4, 2);
    // The two cells of each white channel now stand for groups 2 and 3, so the column is (channel
    // - 4) * 2 + (group - 2): channel 7, group 3 lands in column 6 + 1 = 7. Groups 0 and 1 lose
    // their white cells, which is why channel 4, group 0 has none.
    keys.cwcMode = 1;
    const HoriGridLayout layout = LayoutHoriGrid(keys);
    EXPECT_EQ(layout.CellOf(4, 0), nullptr);
    ASSERT_NE(layout.CellOf(4, 2), nullptr);
    EXPECT_EQ(*layout.CellOf(4, 2), (GridCell{6, 0, 4, 2}));
    EXPECT_EQ(*layout.CellOf(7, 3), (GridCell{6, 7, 7, 3}));
}

TEST(HoriGridLayoutTest, LoneMergedHeadsAreDisabled) {
    HeadLayoutKeys keys = Keys(6, 0, 6);
    // The flags are indexed channel * 8 + group, so this is channel 5, group 2, at 42. Channel 5
    // sits in row 5 here, so the cell it disables has the same index.
    keys.mergedAlone[5 * 8 + 2] = true;
    keys.mergedAlone[4 * 8 + 1] = true;  // channel 4 is not checked in this layout
    HoriGridLayout layout = LayoutHoriGrid(keys);
    EXPECT_FALSE(layout.forwardDisabled[5 * 8 + 2]);  // no oil: nothing
    // The merged flags take effect only once oil is present. The layout is a value computed from
    // the keys, so it has to be built again after they change.
    keys.ifHasOil = 1;
    layout = LayoutHoriGrid(keys);
    EXPECT_TRUE(layout.forwardDisabled[5 * 8 + 2]);
    EXPECT_TRUE(layout.reverseDisabled[5 * 8 + 2]);
    EXPECT_FALSE(layout.forwardDisabled[5 * 8 + 1]);
    EXPECT_FALSE(layout.forwardDisabled[4 * 8 + 1]);
}

// Head index as the store numbers them here: channel x groups + group.
HeadIndexFn Index(int groups) {
    // The group count is captured by value, so the returned function stays valid after this call
    // ends. With two groups, channel 3, group 1 is head 7.
    return [groups](int c, int g) { return c * groups + g; };
}

TEST(HoriGridLayoutTest, ValuesGoToTheirCellsAndBackUnchanged) {
    const HeadLayoutKeys keys = Keys(8, 0, 2);
    const HoriGridLayout layout = LayoutHoriGrid(keys);
    // Eight channels times two groups make 16 heads. Each gets a different non-zero value,
    // negative for reverse, so a swapped panel or a shifted index cannot pass unnoticed.
    std::vector<int> forward(16), reverse(16);
    for (int i = 0; i < 16; ++i) {
        forward[static_cast<size_t>(i)] = i + 1;
        reverse[static_cast<size_t>(i)] = -(i + 1);
    }
    GridValues fwd{}, rev{};
    FillPanels(layout, forward, reverse, Index(2), fwd, rev);
    EXPECT_EQ(fwd[3 * 8 + 1], 3 * 2 + 1 + 1);  // head (3, 1)
    EXPECT_EQ(rev[7 * 8 + 0], -(7 * 2 + 1));   // the disabled O row still shows its values
    fwd[3 * 8 + 1] = 50;
    // Storing into copies keeps the originals to compare with.
    std::vector<int> f2 = forward, r2 = reverse;
    StorePanels(layout, fwd, rev, Index(2), f2, r2);
    EXPECT_EQ(f2[7], 50);
    // Putting head 7 back lets the whole-vector comparison show that no other head was changed by
    // the edit.
    f2[7] = forward[7];
    EXPECT_EQ(f2, forward);
    EXPECT_EQ(r2, reverse);
}

TEST(HoriGridLayoutTest, HeadsOutsideTheRowAreNeitherReadNorWritten) {
    const HoriGridLayout layout = LayoutHoriGrid(Keys(4, 0, 2));
    std::vector<int> shortRow{1, 2, 3};  // heads 0..2 only
    GridValues fwd{}, rev{};
    // The 9s mark cells that FillPanels leaves alone; a zero could be mistaken for a written
    // value.
    fwd.fill(9);
    rev.fill(9);
    FillPanels(layout, shortRow, shortRow, Index(2), fwd, rev);
    EXPECT_EQ(fwd[0], 1);
    EXPECT_EQ(fwd[1 * 8 + 0], 3);
    EXPECT_EQ(fwd[1 * 8 + 1], 9);  // head 3 is past the row
    // A lookup that answers -1 means the store has no such head. The cells still hold numbers by
    // now, so StorePanels has something it could wrongly write.
    const HeadIndexFn missing = [](int, int) { return -1; };
    FillPanels(layout, shortRow, shortRow, missing, fwd, rev);
    StorePanels(layout, fwd, rev, missing, shortRow, shortRow);
    EXPECT_EQ(shortRow, (std::vector<int>{1, 2, 3}));
}

// Cells are clamped to -100..100 rather than refused: 98 + 5 stops at 100 and -97 - 5 at -100.
// Cell 0 is the reference in the forward panel only.
TEST(HoriGridLayoutTest, AdjustStaysInRangeAndSparesReferenceAndDisabledCells) {
    GridFlags disabled{};
    disabled[5] = true;
    struct Case {
        int before;
        int step;
        int after;
    };
    for (const Case c : {Case{100, 5, 100}, Case{98, 5, 100}, Case{-97, -5, -100}, Case{3, -1, 2},
                         Case{-100, 1, -99}}) {
        GridValues values;
        values.fill(c.before);
        AdjustGridCells(values, disabled, false, c.step, false);
        EXPECT_EQ(values[1], c.after) << c.before << " " << c.step;
        EXPECT_EQ(values[0], c.before);  // forward reference
        EXPECT_EQ(values[5], c.before);  // disabled
        // The first call already moved most cells, so they are refilled before the reverse panel
        // is tried.
        values.fill(c.before);
        AdjustGridCells(values, disabled, false, c.step, true);
        EXPECT_EQ(values[0], c.after);  // the reverse panel's first cell moves
    }
    GridValues values;
    values.fill(40);
    // The third argument turns the call into a reset: cells go to 0 whatever their value, but the
    // forward reference and disabled cells keep their 40 just as they do when stepping.
    AdjustGridCells(values, disabled, true, 0, false);
    EXPECT_EQ(values[0], 40);
    EXPECT_EQ(values[5], 40);
    EXPECT_EQ(values[63], 0);
}

// The row is first * third + second, as in 2 * 3 + 1 = 7, with the first argument running from 0
// to 4 and the second staying below the third. (0, 3, 3) has to give -1, since the plain sum of 3
// would be the row that belongs to (1, 0, 3). A third argument of 0 leaves no valid second one, so
// even (0, 0, 0) is refused.
TEST(HoriGridLayoutTest, TableRowsStayWithinTheFifteen) {
    EXPECT_EQ(HoriTableRow(0, 0, 3), 0);
    EXPECT_EQ(HoriTableRow(2, 1, 3), 7);
    EXPECT_EQ(HoriTableRow(4, 2, 3), 14);
    EXPECT_EQ(HoriTableRow(5, 0, 3), -1);
    EXPECT_EQ(HoriTableRow(0, 3, 3), -1);
    EXPECT_EQ(HoriTableRow(-1, 0, 3), -1);
    EXPECT_EQ(HoriTableRow(0, 0, 0), -1);
}

}  // namespace
