/*
 * Checks how the measured head voltages reach the cells of the current voltage page. The store
 * gives each head a channel, the channel picks an entry of a table in tenths of a volt, and the
 * layout decides which cell shows it. MarkNotAvailable comes first and puts "N/A" in the cells
 * that have a head; Update then writes the numbers over it. The tests go through the texts alone,
 * then the cell rule alone, and last the page widget.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <array>
#include <string>

#include "HeadwaveFixture.h"
#include "platform/qt/QtTestApp.h"
#include "ui/headwave/CVoltageSettingNew2.h"
#include "ui/headwave/VoltageCellRules.h"

using namespace headwave;

namespace {

class VoltageCurrentTest : public HeadwaveTest {
protected:
    // The name must be a row label and one column digit, since Cell gives -1 for anything else.
    std::string Text(const std::string& cell) const { return texts.texts[Cell(cell)]; }

    VoltageCurrentTexts texts;
    // Indexed by channel, not by head. Entries a test leaves at zero show as "0.0".
    std::array<int32_t, 64> table{};
};

TEST_F(VoltageCurrentTest, RepliesShowWithOneDecimalAndHeadsWithoutChannelKeepNotAvailable) {
    // Heads run K0, K1, C0, C1 and so on, so Y0 is head 6 with channel 7 and Y1 is head 7 with
    // none.
    Heads(4, 2, 0, {0, 1, 2, 3, 4, 5, 7, -1});
    texts.MarkNotAvailable(*param);
    table[0] = 213;
    table[7] = 198;  // the second value of pair 3
    texts.Update(*param, table.data());
    EXPECT_EQ(Text("K0"), "21.3");
    EXPECT_EQ(Text("K1"), "0.0");
    EXPECT_EQ(Text("Y0"), "19.8");
    EXPECT_EQ(Text("Y1"), "N/A");  // no channel
    EXPECT_EQ(Text("K2"), "");     // no head
}

TEST_F(VoltageCurrentTest, HeadsShowInTheCellsTheSetPageKeepsThemIn) {
    // Eight groups: columns 6 and 7 show too, as on the set page.
    Heads(4, 8, 0);
    for (int h = 0; h < 32; ++h) param->VoltBit[h] = h;
    texts.MarkNotAvailable(*param);
    EXPECT_EQ(Text("Y7"), "N/A");
    // With channel equal to head number, each text names its head: Y5 is head 3 * 8 + 5 = 29 and
    // shows 229 tenths.
    for (int i = 0; i < 64; ++i) table[i] = 200 + i;
    texts.Update(*param, table.data());
    EXPECT_EQ(Text("K5"), "20.5");
    EXPECT_EQ(Text("K6"), "20.6");
    EXPECT_EQ(Text("Y5"), "22.9");  // head 29
    EXPECT_EQ(Text("Y7"), "23.1");

    // Seven colours with three white-like ones: colour 6 in W0 and W1 on
    // both pages, nothing marked where the layout alone would put it.
    Heads(7, 2, 3);
    for (int h = 0; h < 14; ++h) param->VoltBit[h] = h;
    // Starts from empty texts, so that nothing marked for the eight groups can be taken for this
    // layout's.
    texts = VoltageCurrentTexts{};
    texts.MarkNotAvailable(*param);
    EXPECT_EQ(Text("W4"), "");
    EXPECT_EQ(Text("W0"), "N/A");
    texts.Update(*param, table.data());
    // Colour 6 in two groups is heads 12 and 13, hence 212 and 213 tenths.
    EXPECT_EQ(Text("W0"), "21.2");
    EXPECT_EQ(Text("W1"), "21.3");
}

TEST_F(VoltageCurrentTest, UpdateCellsFollowTheirOwnTable) {
    struct Case {
        const char* name;
        int colorNo, groupNo, white, hasOil, cwc;
        int colour, group;
        const char* cell;
    };
    // Colours and groups count from 0. With six colours, two of them white, and two groups, colour
    // 5 is the second white: (5 - 4) * 2 + 1 gives W3.
    const Case cases[] = {
        {"six with two whites, no oil", 6, 2, 2, 0, 0, 5, 1, "W3"},
        {"six with two whites, one group", 6, 1, 2, 0, 0, 5, 0, "W1"},
        {"six with oil", 6, 2, 2, 1, 0, 5, 1, "Lm1"},
        {"six, four groups", 6, 4, 0, 0, 0, 4, 3, "Lc3"},
        {"eight, four whites", 8, 2, 4, 0, 0, 6, 1, "W5"},
        {"eight, four whites, colour-white-colour", 8, 4, 4, 0, 1, 7, 3, "W7"},
        {"eight, two whites, four groups", 8, 4, 2, 0, 0, 7, 3, "W7"},
        {"eight, two whites, two groups", 8, 2, 2, 0, 0, 7, 1, "W3"},
        {"ten, four whites", 10, 4, 4, 0, 0, 9, 1, "W7"},
        {"twelve, eight whites", 12, 2, 8, 0, 0, 9, 1, "Lm3"},
        {"twelve, two whites", 12, 2, 2, 0, 0, 7, 0, "W2"},
    };
    for (const Case& c : cases) {
        HeadLayout l;
        l.ColorNo = c.colorNo;
        l.GroupNo = c.groupNo;
        l.WhiteColorNo = c.white;
        l.IfHasOil = c.hasOil;
        l.PrintHeadRowCWCMode = c.cwc;
        const HeadCell cell = ShownVoltageCell(l, c.colour, c.group);
        EXPECT_EQ(cell.kind, HeadCell::Cell) << c.name;
        EXPECT_EQ(CellName(cell.cell), c.cell) << c.name;
    }
    HeadLayout cwcLow;
    cwcLow.ColorNo = 8;
    cwcLow.GroupNo = 4;
    cwcLow.WhiteColorNo = 4;
    cwcLow.PrintHeadRowCWCMode = 1;
    // In this mode the first groups of a white colour have no cell, which is reported as a kind of
    // its own.
    EXPECT_EQ(ShownVoltageCell(cwcLow, 4, 0).kind, HeadCell::None);
}

TEST_F(VoltageCurrentTest, ThePageRelabelsItsRowsAndShowsTheTable) {
    Heads(6, 2, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    param->OilColorNo = 1;
    param->IfHasOil = 1;
    CVoltageSettingNew2 page(nullptr);
    // The page stands here without its dialog, so the test makes this call itself before it looks
    // at the rows. The store must be laid out by then.
    page.OnInitDialog();
    EXPECT_EQ(page.Grid()->RowLabelWidget(kRowLc)->text(), "W");
    EXPECT_EQ(page.Grid()->RowLabelWidget(kRowLm)->text(), "V");
    EXPECT_TRUE(page.Grid()->RowLabelWidget(kRowW)->isHidden());
    EXPECT_EQ(page.Grid()->Edit(Cell("K1"))->text(), "N/A");
    EXPECT_TRUE(page.Grid()->Edit(Cell("K1"))->isReadOnly());
    // Head 5 * 2 + 1 = 11 has channel 11. Its cell is still named by the grid's own label "Lm",
    // although the row now reads "V".
    table[11] = 170;  // colour 5, group 1
    page.UpdateCurrentVoltages(table.data());
    EXPECT_EQ(page.Grid()->Edit(Cell("Lm1"))->text(), "17.0");
    EXPECT_EQ(page.Grid()->Edit(Cell("K1"))->text(), "0.0");
}

}  // namespace
