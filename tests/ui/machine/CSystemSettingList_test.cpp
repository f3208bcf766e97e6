/*
 * Checks a page that shows the parameter lists of the store as joined text and lets a few of them
 * be edited. The page sits on a sheet next to the basic settings page, where a change of machine
 * model replaces the lists. Values go from the store to the edits when the page is shown or the
 * model changes, and back to the store on OK.
 */
#include "ui/machine/CSystemSettingList.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include "MachineDialogFrame.h"
#include "MachineSheetHome.h"
#include "config/ValueHelpers.h"
#include "platform/qt/QtTestApp.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/CSystemSettingBasic.h"

namespace {

// Holds two pages, as the model switch is made on one and seen on the other.
class CSystemSettingListTest : public MachineSheetHome {
protected:
    void Open() {
        sheet = std::make_unique<CSetupPropertySheet>(&Store(), "SYSTEM");
        basic = std::make_unique<CSystemSettingBasic>(&frame);
        list = std::make_unique<CSystemSettingList>(&frame);
        sheet->AddPage(basic.get());
        sheet->AddPage(list.get());
        frame.systemSheet = sheet.get();
        sheet->show();
        sheet->SetActivePage(1);
    }
    void TearDown() override {
        // The sheet points at both pages and is dropped before them.
        sheet.reset();
        list.reset();
        basic.reset();
        MachineSheetHome::TearDown();
    }

    MachineDialogFrame frame;
    std::unique_ptr<CSetupPropertySheet> sheet;
    std::unique_ptr<CSystemSettingBasic> basic;
    std::unique_ptr<CSystemSettingList> list;
};

TEST_F(CSystemSettingListTest, ShowsEveryListJoinedAndEditsOnlyFive) {
    // Here 12.26 is shown as 12.3 and 0.0 as a bare 0, while the vertical positions below keep
    // four decimals, 1.0 included.
    Store().HeadHoriPosList = {0.0, 12.26, -3.5};
    Store().HeadVerPosList = {1.0, 0.12345};
    Open();
    EXPECT_EQ(list->Edit("HeadHoriPosList")->text(), "0&12.3&-3.5");
    EXPECT_EQ(list->Edit("HeadVerPosList")->text(), "1.0000&0.1235");
    EXPECT_EQ(list->Edit("PassList")->text().toStdString(), JoinStrings(Store().PassList, "&"));
    EXPECT_EQ(list->Edit("MergeBit")->text().toStdString(), JoinIntList(Store().MergeBit, "&"));
    const std::set<std::string> editable = {"TotalSpeedList", "TotalSpeedListFor2Bits",
                                            "ToTalPassList", "PassList", "StripWidthList"};
    for (const char* key : CSystemSettingList::Keys())
        EXPECT_EQ(list->Edit(key)->isEnabled(), editable.count(key) == 1) << key;
    EXPECT_EQ(CSystemSettingList::Keys().size(), 18u);
}

TEST_F(CSystemSettingListTest, StoresTheFiveEditableListsSplitAtTheirSeparators) {
    Open();
    // A copy, to prove that OK leaves a disabled list alone.
    const auto before = Store().HeadArrayOrder;
    // Empty parts between, before or after separators are dropped, so "1&2&&3" gives three items.
    list->Edit("TotalSpeedList")->setText("1&2&&3");
    list->Edit("TotalSpeedListFor2Bits")->setText("&5&");
    list->Edit("ToTalPassList")->setText("1&2&4");
    list->Edit("PassList")->setText("1&2");
    // This list splits at the comma as well as at "&".
    list->Edit("StripWidthList")->setText("10,20&30");
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(Store().TotalSpeedList, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Store().TotalSpeedListFor2Bits, (std::vector<std::string>{"5"}));
    EXPECT_EQ(Store().ToTalPassList, (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(Store().PassList, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Store().StripWidthList, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(Store().HeadArrayOrder, before);
}

TEST_F(CSystemSettingListTest, AModelSwitchOnTheParametersPageShowsTheNewModelsLists) {
    Open();
    sheet->SetActivePage(0);
    QTableWidget* grid = basic->MachineGrid();
    // Column 1 holds the model name. OnSetPrinter then works on the selected row.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->text() == "ZRN1800-KJ4A") grid->selectRow(r);
    basic->OnSetPrinter();
    EXPECT_EQ(Store().HeadManufacturer, "Kyocera-KJ4A");
    // Compared with the store and not with fixed text, so the test holds whatever lists the model
    // brings.
    EXPECT_EQ(list->Edit("HeadArrayOrder")->text().toStdString(),
              JoinStrings(Store().HeadArrayOrder, "&"));
    EXPECT_EQ(list->Edit("ResolutionList")->text().toStdString(),
              JoinStrings(Store().ResolutionList, "&"));
    EXPECT_EQ(list->Edit("JetTemp")->text().toStdString(), JoinIntList(Store().JetTemp, "&"));
    // The list page was refreshed while it stayed in the background.
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
}

}  // namespace
