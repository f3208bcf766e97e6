/*
 * Checks how head voltages are laid out on the voltage grid: the mapping from row and column to
 * cell and from cell to control ids, the page layouts, the relabelling of rows, the head types
 * that come in pairs, and the channel lookup. Layout builds a head configuration, SetPageLayout
 * turns it into placements, and Filled flattens those into strings that are compared with a table.
 * The grid tests need no parameter store; the channel test takes its own from the HeadwaveTest
 * fixture.
 */
#include "ui/headwave/VoltageGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadwaveFixture.h"

using namespace headwave;

namespace {

// "colour.group:cell" for every cell the layout fills, in placement order.
std::vector<std::string> Filled(const HeadLayout& l, const std::vector<Placement>& placements) {
    // The vectors are compared whole, so a missing, extra, repeated or reordered cell fails a
    // case. A layout without placements gives an empty vector, which is what the "not listed"
    // cases expect.
    std::vector<std::string> out;
    for (const Placement& p : placements)
        for (const PlacedCell& c : PlacementCells(l, p))
            out.push_back(std::to_string(p.colour) + "." + std::to_string(c.group) + ":" +
                          HeadwaveTest::CellName(c.cell));
    return out;
}

// Sets only the three counts; a test that needs a row mode, an oil colour or a white head position
// assigns it on the returned object.
HeadLayout Layout(int colorNo, int groupNo, int whiteColorNo) {
    HeadLayout l;
    l.ColorNo = colorNo;
    l.GroupNo = groupNo;
    l.WhiteColorNo = whiteColorNo;
    return l;
}

TEST(VoltageGridTest, CellIdsFollowTheTemplatesInCellOrder) {
    EXPECT_EQ(CellIndex(0, 0), 0);
    // Eight cells to a row: 6 * 8 + 7 = 55, the last cell. Row 7 or column 8 is the first value
    // past the edge and gives -1.
    EXPECT_EQ(CellIndex(6, 7), 55);
    EXPECT_EQ(CellIndex(6, 8), -1);
    EXPECT_EQ(CellIndex(7, 0), -1);
    EXPECT_EQ(CellIndex(0, -1), -1);
    struct Case {
        int cell;
        GridCellIds ids;
    };
    // The inner braces fill GridCellIds by position, so reordering its members would change what
    // these rows expect.
    const Case cases[] = {
        {0, {552, 480, 551}},      {15, {394, 747, 393}},     {29, {1395, 335, 823}},
        {39, {820, 533, 819}},     {44, {1393, 795, 1431}},   {52, {1413, 1408, 1432}},
        {55, {1416, 822, 831}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellIds(c.cell).setEdit, c.ids.setEdit) << c.cell;
        EXPECT_EQ(CellIds(c.cell).setSpin, c.ids.setSpin) << c.cell;
        EXPECT_EQ(CellIds(c.cell).currentEdit, c.ids.currentEdit) << c.cell;
    }
}

TEST(VoltageGridTest, SetPageLayoutsPlaceEachColourWhereTheTableSays) {
    struct Case {
        const char* name;
        HeadLayout layout;
        std::vector<std::string> cells;
    };
    // Colour 4 starts at W0 and colour 5 at W4; a third block would start at W8, past the eight
    // cells of the row, so colours 6 and 7 get none.
    HeadLayout eightWhite = Layout(8, 4, 4);  // block width 4: only two blocks fit
    // GroupNo is 2, yet the white colours 4 to 7 are expected with groups 2 and 3, while the plain
    // colours keep 0 and 1.
    HeadLayout cwc = Layout(8, 2, 4);
    cwc.PrintHeadRowCWCMode = 1;
    HeadLayout wcv = Layout(12, 2, 8);
    wcv.PrintHeadRowWCVMode = 1;
    // Same counts as eightWhite, so the narrower block alone makes the difference: blocks start at
    // W0, W2, W4 and W6, and all four white colours fit.
    HeadLayout dummy = Layout(8, 4, 4);
    dummy.WhiteHeadVerPos = 1;  // block width 2
    const Case cases[] = {
        {"4 colours, 1 group", Layout(4, 1, 0), {"0.0:K0", "1.0:C0", "2.0:M0", "3.0:Y0"}},
        {"5 colours, 2 groups",
         Layout(5, 2, 1),
         {"0.0:K0", "0.1:K1", "1.0:C0", "1.1:C1", "2.0:M0", "2.1:M1", "3.0:Y0", "3.1:Y1",
          "4.0:W0", "4.1:W1"}},
        {"6 colours with two whites, 2 groups",
         Layout(6, 2, 2),
         {"0.0:K0", "0.1:K1", "1.0:C0", "1.1:C1", "2.0:M0", "2.1:M1", "3.0:Y0", "3.1:Y1",
          "4.0:W0", "4.1:W1", "5.0:W2", "5.1:W3"}},
        {"8 colours with four whites, 4 groups, block 4",
         eightWhite,
         {"0.0:K0", "0.1:K1", "0.2:K2", "0.3:K3", "1.0:C0", "1.1:C1", "1.2:C2", "1.3:C3",
          "2.0:M0", "2.1:M1", "2.2:M2", "2.3:M3", "3.0:Y0", "3.1:Y1", "3.2:Y2", "3.3:Y3",
          "4.0:W0", "4.1:W1", "5.0:W4", "5.1:W5"}},
        {"8 colours with four whites, 4 groups, block 2",
         dummy,
         {"0.0:K0", "0.1:K1", "0.2:K2", "0.3:K3", "1.0:C0", "1.1:C1", "1.2:C2", "1.3:C3",
          "2.0:M0", "2.1:M1", "2.2:M2", "2.3:M3", "3.0:Y0", "3.1:Y1", "3.2:Y2", "3.3:Y3",
          "4.0:W0", "4.1:W1", "5.0:W2", "5.1:W3", "6.0:W4", "6.1:W5", "7.0:W6", "7.1:W7"}},
        {"colour-white-colour rows: groups 2 and 3",
         cwc,
         {"0.0:K0", "0.1:K1", "1.0:C0", "1.1:C1", "2.0:M0", "2.1:M1", "3.0:Y0", "3.1:Y1",
          "4.2:W0", "4.3:W1", "5.2:W2", "5.3:W3", "6.2:W4", "6.3:W5", "7.2:W6", "7.3:W7"}},
        {"white, colour, varnish rows: Lc and Lm",
         wcv,
         {"0.0:K0", "0.1:K1", "1.0:C0", "1.1:C1", "2.0:M0", "2.1:M1", "3.0:Y0", "3.1:Y1",
          "4.0:Lc0", "4.1:Lc1", "5.0:Lc2", "5.1:Lc3", "6.0:Lc4", "6.1:Lc5", "7.0:Lc6",
          "7.1:Lc7", "8.0:Lm0", "8.1:Lm1", "9.0:Lm2", "9.1:Lm3", "10.0:Lm4", "10.1:Lm5",
          "11.0:Lm6", "11.1:Lm7"}},
        {"12 colours, 1 group: four plain colours only",
         Layout(12, 1, 8),
         {"0.0:K0", "1.0:C0", "2.0:M0", "3.0:Y0"}},
        // The white-like colour lies before the white colours: no cell.
        {"7 colours without white", Layout(7, 1, 0),
         {"0.0:K0", "1.0:C0", "2.0:M0", "3.0:Y0", "4.0:Lc0", "5.0:Lm0"}},
        {"5 colours, 8 groups: not listed", Layout(5, 8, 1), {}},
        {"7 colours, 6 groups: not listed", Layout(7, 6, 1), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filled(c.layout, SetPageLayout(c.layout)), c.cells) << c.name;
}

TEST(VoltageGridTest, RowsAreRelabelledForOilAndVarnishRows) {
    HeadLayout oil = Layout(6, 2, 2);
    oil.OilColorNo = 1;
    HeadLayout wcv = Layout(12, 2, 8);
    wcv.PrintHeadRowWCVMode = 1;
    EXPECT_TRUE(RowsRelabelled(oil));
    EXPECT_TRUE(RowsRelabelled(wcv));
    // The same counts without the oil colour or the row mode: the counts alone must not relabel
    // rows.
    EXPECT_FALSE(RowsRelabelled(Layout(6, 2, 2)));
    EXPECT_FALSE(RowsRelabelled(Layout(12, 2, 8)));
}

TEST(VoltageGridTest, PairHeadTypesAreNamedExactly) {
    for (const char* pair : {"KM512", "KM512i", "KM1024", "KM512-2C", "KM1024i", "SG1024-2C",
                             "SG1024-1C", "Kyocera-KJ4A"})
        EXPECT_TRUE(IsPairHeadType(pair)) << pair;
    // Near misses: a longer name, another letter case, a trailing space and an empty name must all
    // fail, so a prefix or case-blind match would not do.
    for (const char* single : {"Ricoh Gen5", "Ricoh Gen6", "KM1024a", "km1024", "KM1024 ", ""})
        EXPECT_FALSE(IsPairHeadType(single)) << single;
}

// Gives the test below the fixture under a suite name of its own, as googletest does not let TEST
// and TEST_F share one suite.
class HeadChannelTest : public HeadwaveTest {};

TEST_F(HeadChannelTest, ChannelsOutsideTheListOrNegativeAreNone) {
    Heads(4, 1, 0, {5, -1, 31, 7});
    EXPECT_EQ(HeadChannel(*param, 0), 5);
    EXPECT_EQ(HeadChannel(*param, 1), -1);
    // The channel number is not bound by the head count: 31 is returned with only four heads.
    EXPECT_EQ(HeadChannel(*param, 2), 31);
    // Four heads have indexes 0 to 3, so 4 is the first one past the list.
    EXPECT_EQ(HeadChannel(*param, 4), -1);
    EXPECT_EQ(HeadChannel(*param, -1), -1);
}

}  // namespace
