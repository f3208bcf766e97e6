// The whole-bed step values: shown in the grid, saved on OK and before the
// test print, each cell a number within the key's range or refused with it.
#include "ui/calibration/CDlgStepForWholeFlat.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTimer>

#include "CaliDialogHome.h"
#include "config/ValueHelpers.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"

namespace {

class CDlgStepForWholeFlatTest : public CaliDialogHome {
protected:
    void SetUp() override {
        CaliDialogHome::SetUp();
        store->StepForWholeFlat.assign(500, 0.0);
        store->StepForWholeFlat[0] = 0.125;
        store->StepForWholeFlat[499] = -1.5;
    }
    static void Type(CDlgStepForWholeFlat& dialog, int row, const char* text) {
        dialog.Grid()->item(row, 1)->setText(QString::fromUtf8(text));
    }
};

TEST_F(CDlgStepForWholeFlatTest, TheGridShowsEveryStretchWithFourDecimals) {
    CDlgStepForWholeFlat dialog;
    QTableWidget* grid = dialog.Grid();
    ASSERT_EQ(grid->rowCount(), 500);
    EXPECT_EQ(grid->item(0, 0)->text(), "0");
    EXPECT_EQ(grid->item(499, 0)->text(), "499");
    EXPECT_EQ(grid->item(0, 1)->text(), "0.1250");
    EXPECT_EQ(grid->item(499, 1)->text(), "-1.5000");
    EXPECT_FALSE(grid->item(3, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(CDlgStepForWholeFlatTest, OkSavesEveryCellAsTyped) {
    struct Case {
        int row;
        const char* text;
        double value;
    };
    const Case cases[] = {{1, "0.25", 0.25}, {2, " -3 ", -3.0}, {3, "10", 10.0}, {4, "-10", -10.0}, {0, "2", 2.0}};
    CDlgStepForWholeFlat dialog;
    QTimer::singleShot(0, &dialog, [&] {
        for (const Case& c : cases) Type(dialog, c.row, c.text);
        dialog.OnOK();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    for (const Case& c : cases)
        EXPECT_EQ(store->StepForWholeFlat[static_cast<size_t>(c.row)], c.value) << c.text;
    EXPECT_EQ(store->StepForWholeFlat[499], -1.5);
    // The settings file holds them now.
    const std::string saved = SavedValue("StepForWholeFlat", "P_LIST");
    EXPECT_EQ(saved.rfind("2.0000&0.2500&-3.0000&10.0000&-10.0000&0&", 0), 0u) << saved.substr(0, 50);
}

// A cell that is no number within the range is refused with the range, by OK
// and by the test alike: the cell is shown, nothing is stored or saved, the
// window stays and no test print starts.
TEST_F(CDlgStepForWholeFlatTest, ACellNotWithinTheRangeIsRefusedWithItAndNothingIsStored) {
    // Named by its row and its column.
    const std::string told = "“步进 7 数值(mm)”：请输入一个从 -10 到 10 的数字。";
    int starts = 0;
    for (const char* text : {"abc", "1.5x", "nan", "inf", "", "1e400", "10.5", "-11"}) {
        SCOPED_TRACE(text);
        CDlgStepForWholeFlat dialog(nullptr, [&] { ++starts; });
        dialog.show();
        Type(dialog, 1, "0.25");
        Type(dialog, 7, text);
        boxes.clear();
        dialog.OnOK();
        EXPECT_TRUE(dialog.isVisible());
        dialog.OnTest();
        EXPECT_EQ(boxes, (std::vector<std::string>{told, told}));
        EXPECT_EQ(starts, 0);
        EXPECT_EQ(dialog.Grid()->currentRow(), 7);
        EXPECT_EQ(store->StepForWholeFlat[1], 0.0);
        EXPECT_EQ(store->StepForWholeFlat[7], 0.0);
        EXPECT_EQ(SavedValue("StepForWholeFlat", "P_LIST"), "");
    }
}

TEST_F(CDlgStepForWholeFlatTest, TheTestSavesFirstEvenWhenThePrintIsRefused) {
    int starts = 0;
    std::vector<double> seen;
    CDlgStepForWholeFlat dialog(nullptr, [&] {
        ++starts;
        seen = store->StepForWholeFlat;  // a refused gate starts nothing more
    });
    Type(dialog, 10, "0.5");
    dialog.OnTest();
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(seen.size(), 500u);
    EXPECT_EQ(seen[10], 0.5);
    EXPECT_EQ(SavedValue("StepForWholeFlat", "P_LIST").substr(0, 7), "0.1250&");
}

TEST_F(CDlgStepForWholeFlatTest, CancelSavesNothing) {
    CDlgStepForWholeFlat dialog;
    QTimer::singleShot(0, &dialog, [&] {
        Type(dialog, 0, "9");
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(store->StepForWholeFlat[0], 0.125);
    EXPECT_EQ(SavedValue("StepForWholeFlat", "P_LIST"), "");
}

TEST_F(CDlgStepForWholeFlatTest, AShortListGrowsToEveryStretch) {
    store->StepForWholeFlat = {1.0};
    CDlgStepForWholeFlat dialog;
    EXPECT_EQ(dialog.Grid()->item(1, 1)->text(), "0");
    dialog.SaveValues();
    EXPECT_EQ(store->StepForWholeFlat.size(), 500u);
    EXPECT_EQ(store->StepForWholeFlat[0], 1.0);
}

}  // namespace
