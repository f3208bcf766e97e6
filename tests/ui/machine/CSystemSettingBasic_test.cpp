/*
 * Checks a settings page, placed in a property sheet, that shows the store's basic values and a
 * grid of machine models, together with the field table and head count text it relies on. Open()
 * builds the sheet and page on the current store, so store values must be set before it. The
 * sheet's OK stores the fields together or, when one is refused, not at all; writing the model
 * file is a separate save. Switching the model takes effect at once in the store and in
 * stelmar.ini, and Cancel undoes it.
 */
#include "ui/machine/CSystemSettingBasic.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstring>
#include <variant>

#include "MachineDialogFrame.h"
#include "MachineSheetHome.h"
#include "config/CIniFile.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/MachineRecordTable.h"
#include "ui/machine/SystemBasicFields.h"
#include "platform/qt/RefusalText.h"

namespace {

class CSystemSettingBasicTest : public MachineSheetHome {
protected:
    // A "SYSTEM" sheet with the parameters page, shown.
    void Open() {
        Store();
        // Open() may run again within a test. Replacing the sheet before the page means the old
        // sheet is gone before the page it was given is deleted.
        sheet = std::make_unique<CSetupPropertySheet>(&Store(), "SYSTEM");
        page = std::make_unique<CSystemSettingBasic>(&frame);
        sheet->AddPage(page.get());
        frame.systemSheet = sheet.get();
        sheet->show();
    }
    void TearDown() override {
        // The sheet got a bare pointer to the page, so it has to go first; both go before the base
        // class's own teardown.
        sheet.reset();
        page.reset();
        MachineSheetHome::TearDown();
    }

    QStringList GridRow(int row) const {
        QStringList cells;
        for (int c = 0; c < page->MachineGrid()->columnCount(); ++c)
            cells << page->MachineGrid()->item(row, c)->text();
        return cells;
    }
    // Looks the name up in column 1. A name that is not listed leaves the selection as it was, so
    // callers need one the current filter shows.
    void SelectModel(const QString& name) {
        QTableWidget* grid = page->MachineGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == name) grid->selectRow(r);
    }

    // Declared first and so destroyed last, because the page is given its address.
    MachineDialogFrame frame;
    std::unique_ptr<CSetupPropertySheet> sheet;
    std::unique_ptr<CSystemSettingBasic> page;
};

TEST(SystemBasicFieldsTest, EveryRowHasAStoreKeyOfItsKindAndFortyTwoAreEngineering) {
    int engineering = 0;
    for (const BasicField& f : SystemBasicFields()) {
        const ParamKey* key = FindBasicKey(f.key);
        ASSERT_NE(key, nullptr) << f.key;
        const bool real = f.kind == BasicFieldKind::Real;
        const bool text = f.kind == BasicFieldKind::Text;
        // Comparing the two truth values checks both directions: a Real field has a RealMember,
        // and no other kind has one. The same goes for Text, and what is neither must be an
        // IntMember.
        EXPECT_EQ(std::holds_alternative<RealMember>(key->member), real) << f.key;
        EXPECT_EQ(std::holds_alternative<TextMember>(key->member), text) << f.key;
        if (!real && !text) {
            EXPECT_TRUE(std::holds_alternative<IntMember>(key->member)) << f.key;
        }
        engineering += f.engineering ? 1 : 0;
    }
    // 42 of 48 are engineering fields, which leaves 6 open without the Modify button.
    EXPECT_EQ(engineering, 42);
    EXPECT_EQ(SystemBasicFields().size(), 48u);  // and the language list
}

TEST_F(CSystemSettingBasicTest, GridListsEveryModelOfStelmarIniThenOfEachModelFile) {
    Open();
    QTableWidget* grid = page->MachineGrid();
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(GridRow(0),
              (QStringList{"1", "LOCAL-G6", "LOCAL", "Ricoh Gen6", "4", "Ricoh Gen6 x8", "7pl"}));
    const QStringList names = {"LOCAL-G6",     "ST2513-KM1024i", "UV1325",
                               "ZRN1800-KJ4A", "ST1610-P512",    "ST3220-RG5"};
    const QStringList heads = {"Ricoh Gen6 x8",   "KM1024i x8",    "KM512 x6",
                               "Kyocera-KJ4A x2", "Polaris512 x5", "Ricoh Gen5 x3"};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(grid->item(r, 0)->text(), QString::number(r + 1));
        EXPECT_EQ(grid->item(r, 1)->text(), names[r]);
        EXPECT_EQ(grid->item(r, 5)->text(), heads[r]);
    }
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "机器型号");
}

TEST_F(CSystemSettingBasicTest, FiltersShowTheMatchingModelsNumberedFromOne) {
    Open();
    QComboBox* series = page->FilterList(0);
    QComboBox* colours = page->FilterList(1);
    EXPECT_EQ(series->itemText(0), "系列");
    // Distinct values in ascending text order after the header item.
    QStringList seriesItems;
    for (int i = 1; i < series->count(); ++i) seriesItems << series->itemText(i);
    EXPECT_EQ(seriesItems, (QStringList{"LOCAL", "ST", "TVQ", "UV", "ZRN"}));
    // Only two of the three ST names match: ST3220-RG5 is left out, so the series does not follow
    // from the start of the name. The numbering starts again, which makes ST1610-P512 number 2
    // instead of 5.
    series->setCurrentIndex(series->findText("ST"));
    page->OnFilterChanged();
    QTableWidget* grid = page->MachineGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(GridRow(0).mid(0, 2), (QStringList{"1", "ST2513-KM1024i"}));
    EXPECT_EQ(GridRow(1).mid(0, 2), (QStringList{"2", "ST1610-P512"}));
    // Both filters apply together, and no ST model has 4 colours. Item 0 of a list is its heading
    // and means no filter, so choosing it for the series below leaves just the colour filter,
    // which LOCAL-G6 and ZRN1800-KJ4A pass.
    colours->setCurrentIndex(colours->findText("4"));
    page->OnFilterChanged();
    EXPECT_EQ(grid->rowCount(), 0);
    series->setCurrentIndex(0);
    page->OnFilterChanged();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(GridRow(1).mid(0, 2), (QStringList{"2", "ZRN1800-KJ4A"}));
}

TEST(MachineRecordTableTest, HeadCountPerHeadKind) {
    struct Case {
        const char* head;
        int heads;
        const char* text;
    };
    // The figure shown depends on the head kind as well as the count: 8 stays 8 for Ricoh Gen6,
    // but becomes 4 for KM1024i and 2 for Kyocera-KJ4A. An odd count loses its half, as 5 gives 2
    // for KM512-2C, and N/A shows 1 for 6.
    const Case cases[] = {
        {"Ricoh Gen6", 8, "Ricoh Gen6 x8"},
        {"KM1024i", 8, "KM1024i x4"},
        {"Kyocera-KJ4A", 8, "Kyocera-KJ4A x2"},
        {"Ricoh Gen5", 8, "Ricoh Gen5 x2"},
        {"SG1024-1C", 6, "SG1024-1C x3"},
        {"KM512-2C", 5, "KM512-2C x2"},
        {"N/A", 6, "N/A x1"},
    };
    for (const Case& c : cases) {
        PrinterModelInfo info;
        info.HeadManufacturer = c.head;
        info.HeadCount = c.heads;
        EXPECT_EQ(MachineRecordTable::HeadCountText(info), c.text);
    }
}

TEST_F(CSystemSettingBasicTest, OutputBitWidthListFollowsItsOwnOrder) {
    Store().OutputBitWidth = 24;
    Open();
    auto* width = qobject_cast<QComboBox*>(page->FieldControl("OutputBitWidth"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->currentText(), "24 bit");
    // The index is not the value: 24 stands at index 2. OK must store 32 from the chosen item, not
    // its place in the list.
    EXPECT_EQ(width->currentIndex(), 2);
    width->setCurrentIndex(width->findText("32 bit"));
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(Store().OutputBitWidth, 32);
}

TEST_F(CSystemSettingBasicTest, ModifyUnlocksExactlyTheEngineeringFields) {
    Open();
    const auto fields = SystemBasicFields();
    // Locked from the start are the engineering fields and no others.
    for (const BasicField& f : fields)
        EXPECT_EQ(page->FieldControl(f.key)->isEnabled(), !f.engineering) << f.key;
    page->ModifyButton()->click();
    for (const BasicField& f : fields) EXPECT_TRUE(page->FieldControl(f.key)->isEnabled()) << f.key;
    EXPECT_TRUE(page->LanguageList()->isEnabled());
    // A reload locks them again.
    page->LoadValues();
    EXPECT_FALSE(page->FieldControl("PrintVer")->isEnabled());
}

// What the page writes reaches the model file through the store's own key
// table when the opener saves.
TEST_F(CSystemSettingBasicTest, EditedValuesAreStoredAndSavedUnderTheirKeys) {
    Open();
    page->ModifyButton()->click();
    auto edit = [&](const char* key, const char* text) {
        auto* e = qobject_cast<QLineEdit*>(page->FieldControl(key));
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_NE(e, nullptr) << key;
        e->setText(text);
    };
    edit("MaxPrintWidth", "2480");
    edit("MmPerPulseX", "0.0105");
    // The number at the front counts and the word after it is dropped: 2 is stored.
    edit("MoveCardNum", "2 cards");
    edit("OutputInterface", "UV_USB_V3");
    auto* direction = qobject_cast<QComboBox*>(page->FieldControl("YMotorAutoMoveDir"));
    direction->setCurrentIndex(2);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(Store().MaxPrintWidth, 2480);
    EXPECT_DOUBLE_EQ(Store().MmPerPulseX, 0.0105);
    EXPECT_EQ(Store().MoveCardNum, 2);
    EXPECT_EQ(Store().OutputInterface, "UV_USB_V3");
    EXPECT_EQ(Store().YMotorAutoMoveDir, 2);

    Store().SaveBoardParam();
    Store().SaveParam();
    // Without a new store the checks below would only read back memory; this one has to load the
    // values from the files just saved.
    CGlobalParam::DestroyInstance();
    CGlobalParam& reloaded = Store();
    EXPECT_EQ(reloaded.MaxPrintWidth, 2480);
    EXPECT_DOUBLE_EQ(reloaded.MmPerPulseX, 0.0105);
    EXPECT_EQ(reloaded.MoveCardNum, 2);
    EXPECT_EQ(reloaded.OutputInterface, "UV_USB_V3");
    EXPECT_EQ(reloaded.YMotorAutoMoveDir, 2);
}

// A field given what its key's range does not hold is refused with the
// range: the sheet stays open on it, and no value of the page is stored, the
// good ones typed with it included. Once mended, OK stores them all.
TEST_F(CSystemSettingBasicTest, AFieldOutsideItsKeysRangeIsRefusedWithTheRangeAndNothingIsStored) {
    struct Case {
        const char* key;
        const char* typed;
        const char* low;
        const char* high;
        const char* mended;
    };
    const Case cases[] = {
        {"IsDebug", "x", "0", "1", "1"},
        {"IsDebug", "", "0", "1", "1"},
        {"IsDebug", "2", "0", "1", "1"},
        {"PrintVer", "-1", "0", "99", "5"},
        {"SpeedY", "16", "0", "15", "5"},
        {"MmPerPulseX", "-0.01", "0", "99999999", "0.0105"},
        {"MmPerPulseY", "abc", "0", "99999999", "0.0105"},
        {"MoveCardNum", "5 cards", "1", "4", "2 cards"},
        {"MoveCardNum", "cards", "1", "4", "2"},
        // A decimal mark makes it no whole number: refused, never 2.
        {"MoveCardNum", "2,5", "1", "4", "2"},
        {"MoveCardNum", "2.5 cards", "1", "4", "2"},
        // A decimal comma in a double is a decimal mark.
        {"MmPerPulseY", "1.250,5", "0", "99999999", "0,0105"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.typed + "\"");
        Open();
        boxes.clear();
        const std::string system = home.Read("stelmar.ini");
        const int width = Store().MaxPrintWidth;
        page->ModifyButton()->click();
        // A second, valid edit. If it reached the store while the other field is refused, fields
        // would be stored one by one instead of all together.
        qobject_cast<QLineEdit*>(page->FieldControl("MaxPrintWidth"))->setText(QString::number(width + 1));
        auto* field = qobject_cast<QLineEdit*>(page->FieldControl(c.key));
        ASSERT_NE(field, nullptr);
        const std::string old = field->text().toStdString();
        field->setText(c.typed);
        EXPECT_FALSE(sheet->PressOK());
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(boxes, std::vector<std::string>{stelmar_test::Refusal(field, c.low, c.high)});
        EXPECT_EQ(Store().MaxPrintWidth, width);
        EXPECT_EQ(home.Read("stelmar.ini"), system);
        page->LoadValues();
        EXPECT_EQ(field->text().toStdString(), old);

        // The reload took back both typed texts and locked the engineering fields, so unlocking
        // and typing are repeated.
        page->ModifyButton()->click();
        qobject_cast<QLineEdit*>(page->FieldControl("MaxPrintWidth"))->setText(QString::number(width + 1));
        field->setText(c.mended);
        boxes.clear();
        EXPECT_TRUE(sheet->PressOK());
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Store().MaxPrintWidth, width + 1);
        Store().MaxPrintWidth = width;
    }
}

TEST_F(CSystemSettingBasicTest, ModelSwitchLoadsTheChosenModelAndMarksThePage) {
    Open();
    SelectModel("ZRN1800-KJ4A");
    page->OnSetPrinter();
    EXPECT_EQ(Store().PrinterIni, "KyoceraKJ4A_CMYK.ini");
    EXPECT_EQ(Store().Printer, 0);
    EXPECT_EQ(Store().HeadManufacturer, "Kyocera-KJ4A");
    EXPECT_EQ(page->ModelName(), "ZRN1800-KJ4A");
    EXPECT_TRUE(page->IsModified());
    // The switch is written to stelmar.ini at once, before any OK, which is why Cancel has
    // something to undo.
    EXPECT_NE(home.Read("stelmar.ini").find("PrinterIni=KyoceraKJ4A_CMYK.ini"), std::string::npos);
    // The page shows the new model's values.
    auto* colours = qobject_cast<QLineEdit*>(page->FieldControl("ColorNo"));
    EXPECT_EQ(colours->text(), "4");
}

// Cancel after a switch to a model of another file brings back both the file
// and the printer: the printer index alone would point into the wrong list.
TEST_F(CSystemSettingBasicTest, CancelAfterAModelSwitchRestoresTheModelFileAndThePrinter) {
    Open();
    SelectModel("LOCAL-G6");
    page->OnSetPrinter();
    // A model listed in stelmar.ini itself has 0 in place of a file name. Only file and index
    // together identify a model: the one in use at the start and ZRN1800-KJ4A are both index 0,
    // each in its own file.
    EXPECT_EQ(Store().PrinterIni, "0");
    sheet->PressCancel();
    EXPECT_EQ(Store().PrinterIni, "KM1024i_8C.ini");
    EXPECT_EQ(Store().Printer, 0);
    EXPECT_EQ(Store().HeadManufacturer, "KM1024i");
    const std::string ini = home.Read("stelmar.ini");
    EXPECT_NE(ini.find("PrinterIni=KM1024i_8C.ini"), std::string::npos);
}

TEST_F(CSystemSettingBasicTest, CancelWithoutASwitchChangesNothing) {
    Open();
    const std::string before = home.Read("stelmar.ini");
    sheet->PressCancel();
    EXPECT_EQ(home.Read("stelmar.ini"), before);
}

TEST_F(CSystemSettingBasicTest, SwitchNeedsExactlyOneSelectedDataRow) {
    Open();
    page->MachineGrid()->clearSelection();
    page->OnSetPrinter();
    EXPECT_EQ(Store().PrinterIni, "KM1024i_8C.ini");
    EXPECT_FALSE(page->IsModified());
    // A right click on an unselected row opens no menu.
    EXPECT_FALSE(page->OnGridRClick(2, 1));
    SelectModel("UV1325");
    // UV1325 is row 2, so a right click on row 0 falls outside the selection and row 99 outside
    // the grid.
    EXPECT_FALSE(page->OnGridRClick(0, 1));
    EXPECT_FALSE(page->OnGridRClick(99, 1));
}

}  // namespace

namespace {

// The real values of the page: each shows whole, leading zero and all, and
// OK with nothing touched stores each as it was, to the last bit, also a
// value worked out to more digits than a field shows.
TEST_F(CSystemSettingBasicTest, RealValuesShowWholeAndComeBackAsTheyWere) {
    // A double that ten decimals cannot express. Stored from its shown text, 0.0105833333, it
    // would change, so an untouched field must leave the store alone.
    Store().CarriageMmPerPulse = 25.4 / 2400.0;
    Open();
    auto* x = qobject_cast<QLineEdit*>(page->FieldControl("MmPerPulseX"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->text(), "0.0105833333");
    std::vector<std::pair<const char*, double>> before;
    for (const BasicField& f : SystemBasicFields()) {
        if (f.kind != BasicFieldKind::Real) continue;
        auto* edit = qobject_cast<QLineEdit*>(page->FieldControl(f.key));
        ASSERT_NE(edit, nullptr) << f.key;
        // The frame, the margins and the text: nothing scrolls out of sight.
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8)
            << f.key << " " << edit->text().toStdString();
        // The table gives a pointer to member, applied here to the store. std::get throws on
        // another alternative, which the check for Real above rules out.
        before.emplace_back(f.key, Store().*std::get<RealMember>(FindBasicKey(f.key)->member));
    }
    ASSERT_TRUE(sheet->PressOK());
    for (const auto& [key, value] : before) {
        const double now = Store().*std::get<RealMember>(FindBasicKey(key)->member);
        // Compares the bits, because EXPECT_DOUBLE_EQ accepts values a few steps apart and would
        // miss a tiny rounding.
        EXPECT_EQ(std::memcmp(&now, &value, sizeof now), 0) << key << " " << now;
    }
}

}  // namespace
