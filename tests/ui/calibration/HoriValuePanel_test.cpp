// The horizontal value panels: captions per layout, the reference cell, the
// range of a cell, and the Apply button a change enables.
#include "ui/calibration/HoriValuePanel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "LayoutKeysMaker.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/calibration/HoriPanelCaptions.h"

namespace {

// Joins the captions into one string so that a failed comparison shows the whole layout at once. A
// hidden row gives "-" whatever its text, while a visible row with empty text gives only its
// trailing space, hence the double space expected for the wcv case.
std::string Texts(const RowCaptions& rows) {
    std::string text;
    for (const RowCaption& row : rows) text += (row.visible ? row.text : "-") + " ";
    return text;
}

TEST(HoriPanelCaptionsTest, RowsFourToSevenNameTheLayoutsChannels) {
    HeadLayoutKeys glass = Keys(6, 1, 2);
    glass.glassSixColor = 1;
    HeadLayoutKeys wv = Keys(6, 2, 2);
    wv.oilColorNo = 1;
    HeadLayoutKeys wcv = Keys(12, 8, 2);
    wcv.wcvMode = 1;
    // Shares its counts with the last case, Keys(8, 2, 6); the flag alone turns the closing "W O"
    // into "W V".
    HeadLayoutKeys sixGroup = Keys(8, 2, 6);
    sixGroup.sixGroupWhite = true;
    // Against the plain Keys(8, 4, 4) case, the offset of 3 turns rows four to seven from "W V B
    // O" into "Lc Lm W O".
    HeadLayoutKeys eightFourOffset = Keys(8, 4, 4);
    eightFourOffset.maxVerOffset = 3;
    struct Case {
        HeadLayoutKeys keys;
        const char* captions;
    };
    const Case cases[] = {
        {Keys(4, 0, 2), "K C M Y Lc Lm W O "},
        {glass, "K C M Y Gr - W O "},
        {wv, "K C M Y W V - O "},
        {Keys(8, 0, 2), "K C M Y B G R O "},
        {wcv, "K C M Y W V  O "},
        {Keys(8, 4, 4), "K C M Y W V B O "},
        {eightFourOffset, "K C M Y Lc Lm W O "},
        {sixGroup, "K C M Y Lc Lm W V "},
        {Keys(8, 2, 6), "K C M Y Lc Lm W O "},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(HoriPanelRowCaptions(c.keys)), c.captions);
}

TEST(HoriValuePanelTest, TheForwardReferenceCellPassesValuesButTakesNoInput) {
    HoriValuePanel forward(true, Keys(8, 0, 2));
    HoriValuePanel reverse(false, Keys(8, 0, 2));
    forward.Values()[0] = 7;
    // UpdateData(false) carries Values() into the cells, and UpdateData(true) carries the cells
    // back into Values().
    forward.UpdateData(false);
    EXPECT_EQ(forward.Cell(0, 0)->value(), 7);
    EXPECT_TRUE(forward.Cell(0, 0)->isReadOnly());
    QTest::keyClick(forward.Cell(0, 0), Qt::Key_Up);
    QTest::keyClicks(forward.Cell(0, 0), "5");
    EXPECT_EQ(forward.Cell(0, 0)->value(), 7);
    // Clearing the stored value first means the 7 expected below can only have come from the cell.
    forward.Values()[0] = 0;
    forward.UpdateData(true);
    EXPECT_EQ(forward.Values()[0], 7);
    EXPECT_FALSE(reverse.Cell(0, 0)->isReadOnly());
    QTest::keyClick(reverse.Cell(0, 0), Qt::Key_Up);
    reverse.UpdateData(true);
    EXPECT_EQ(reverse.Values()[0], 1);
    EXPECT_EQ(forward.CaptionLabel(4)->text(), "B");
}

TEST(HoriValuePanelTest, CellsStayWithinTheRangeAndAChangeEnablesApply) {
    HoriValuePanel panel(false, Keys(4, 0, 2));
    QPushButton apply;
    apply.setEnabled(false);
    panel.SetApplyButton(&apply);
    // One below the upper limit: the first Up reaches 100 and the other four must leave it there.
    panel.Cell(2, 3)->setValue(99);
    EXPECT_TRUE(apply.isEnabled());
    for (int i = 0; i < 5; ++i) QTest::keyClick(panel.Cell(2, 3), Qt::Key_Up);
    panel.Cell(5, 5)->setValue(-250);
    panel.UpdateData(true);
    // Values() runs row by row, eight to a row, so cell (2, 3) is entry 19 and cell (5, 5) is
    // entry 45.
    EXPECT_EQ(panel.Values()[2 * 8 + 3], 100);
    EXPECT_EQ(panel.Values()[5 * 8 + 5], -100);
}

TEST(HoriValuePanelTest, DisabledCellsAreSparedByTheAdjustSteps) {
    HoriValuePanel panel(true, Keys(4, 0, 2));
    const HoriGridLayout layout = LayoutHoriGrid(Keys(4, 0, 2));
    for (int i = 0; i < kGridCells; ++i)
        if (layout.forwardDisabled[static_cast<size_t>(i)]) panel.DisableCell(i / 8, i % 8);
    panel.Values().fill(10);
    panel.UpdateData(false);
    // Reading back before the adjustment also covers the disabled cells: one that lost its 10 on
    // the way would fail the checks below.
    panel.UpdateData(true);
    // Works on the array alone, so the cells show the result only after the next
    // UpdateData(false). Enabled entries go from 10 to 15, disabled ones stay at 10.
    AdjustGridCells(panel.Values(), panel.DisabledCells(), false, 5, false);
    panel.UpdateData(false);
    EXPECT_EQ(panel.Cell(0, 0)->value(), 10);  // reference
    EXPECT_EQ(panel.Cell(0, 1)->value(), 15);
    EXPECT_EQ(panel.Cell(3, 1)->value(), 15);
    EXPECT_EQ(panel.Cell(0, 2)->value(), 10);  // group 2 of a two-group layout
    EXPECT_EQ(panel.Cell(7, 0)->value(), 10);  // the O row
}

}  // namespace
