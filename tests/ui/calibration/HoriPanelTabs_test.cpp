// The adjust buttons act on the panel on show, within the range, sparing the
// reference cell and the cells the layout disables.
#include "ui/calibration/HoriPanelTabs.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/calibration/HoriValuePanel.h"

namespace {

HeadLayoutKeys FourColoursTwoGroups() {
    HeadLayoutKeys keys;
    keys.colorNo = 4;
    keys.groupNo = 2;
    return keys;
}

QPushButton* Button(HoriPanelTabs& tabs, const char* text) {
    for (QPushButton* b : tabs.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST(HoriPanelTabsTest, AdjustButtonsStepTheShownPanelOnly) {
    const HeadLayoutKeys keys = FourColoursTwoGroups();
    HoriPanelTabs tabs(keys);
    tabs.DisableCells(LayoutHoriGrid(keys));
    QPushButton apply;
    apply.setEnabled(false);
    tabs.SetApplyButton(&apply);
    tabs.Forward()->Values().fill(98);
    tabs.Reverse()->Values().fill(-97);
    tabs.Forward()->UpdateData(false);
    tabs.Reverse()->UpdateData(false);
    apply.setEnabled(false);

    Button(tabs, "+5")->click();
    EXPECT_TRUE(apply.isEnabled());
    EXPECT_EQ(tabs.Forward()->Cell(0, 1)->value(), 100);
    EXPECT_EQ(tabs.Forward()->Cell(0, 0)->value(), 98);  // reference
    EXPECT_EQ(tabs.Forward()->Cell(0, 2)->value(), 98);  // disabled: group 2 of two
    EXPECT_EQ(tabs.Reverse()->Cell(0, 1)->value(), -97);

    tabs.Tabs()->setCurrentIndex(1);
    Button(tabs, "-5")->click();
    Button(tabs, "-1")->click();
    EXPECT_EQ(tabs.Reverse()->Cell(0, 0)->value(), -100);  // the reverse first cell moves
    EXPECT_EQ(tabs.Reverse()->Cell(3, 1)->value(), -100);
    EXPECT_EQ(tabs.Reverse()->Cell(7, 0)->value(), -97);  // the O row is disabled
    EXPECT_EQ(tabs.Forward()->Cell(0, 1)->value(), 100);

    Button(tabs, "+1")->click();
    EXPECT_EQ(tabs.Reverse()->Cell(1, 0)->value(), -99);
    tabs.OnReset();
    EXPECT_EQ(tabs.Reverse()->Cell(1, 0)->value(), 0);
    EXPECT_EQ(tabs.Reverse()->Cell(4, 0)->value(), -97);
}

}  // namespace
