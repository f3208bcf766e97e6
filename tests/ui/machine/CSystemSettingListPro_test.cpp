/*
 * Checks a settings page that shows per-head lists and print modes in two grids, and the
 * print-mode table on its own. The page tests set up the global parameter store or take its
 * default model, put the page on a property sheet, edit cells, then press OK or call the apply
 * handler and read the store back. The store is the state both sides share: the page fills its
 * grids from it when it becomes active, so lists must be set before that, and edits stay in the
 * grid until they are stored. The table tests need no sheet and make their own parameter instance.
 */
#include "ui/machine/CSystemSettingListPro.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include "MachineDialogFrame.h"
#include "MachineSheetHome.h"
#include "platform/qt/QtTestApp.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/PrintModeTable.h"

namespace {

// Owns the dialog frame, the sheet and the page of one test. The sheet gets the page as a bare
// pointer, so the fixture has to keep both alive and fix the order in which they go.
class CSystemSettingListProTest : public MachineSheetHome {
protected:
    // The local 4-colour, 2-group model with lists the tests can read.
    CGlobalParam& Model() {
        home.Write("stelmar.ini", SystemIni("0", 0));
        CGlobalParam& s = Store();
        // One entry per head, channel first and group second: head 5 has "1,1", which the grid
        // shows as "C,1".
        s.HeadArrayOrder = {"0,0", "1,0", "2,0", "3,0", "0,1", "1,1", "2,1", "3,1"};
        s.MergeBit.clear();
        // Two entries per head. The value gives away its index, so head 3 showing 107 proves that
        // entry 2 * 3 + 1 was read.
        for (int i = 0; i < 16; ++i) s.MergeBit.push_back(100 + i);
        s.HeadPrintInkOrder = {0, 1, 2, 3, 4, 5, 6, 7};
        s.IsPrinted = {1, 1, 1, 1, 1, 1, 1, 0};
        s.HeadLevelList = {0, 0, 0, 0, 1, 1, 1, 1};
        s.JetTemp = {0, 1, 2, 3, 4, 5, 6, -1};
        s.VoltBit = {0, 1, 2, 3, 4, 5, 6, 7};
        s.HeadHoriPosList = {0, 10.5, 21, 31.5, 0, 10.5, 21, 31.5};
        s.VerOffset = {0, 0, 0, 0, 64, 64, 64, 64};
        s.ResolutionList = {"360*600", "720*1200"};
        // Each entry is column, index into PassList and mask kind. "1,2,1" means the 720*1200
        // column, PassList[2] and mask kind 1, which RowOf puts in row 4.
        s.PrintTypeParamList = {"0,0,0", "1,2,1", "1,1,2"};
        // Runs parallel to PrintTypeParamList: the name at an index belongs to the mode at the
        // same index.
        s.PrintTypeDisplayList = {"fast", "fine", "medium"};
        s.PassList = {"1", "1", "2", "4"};
        s.HoriPrintResolutionList = {"360", "720"};
        // Enters the default mode names: a vertical resolution of 1200 gives 1200 / 300 = 4, which
        // is multiplied by the pass item.
        s.PrinterResolution = 300;
        return s;
    }
    // Call this after the lists are set, because showing the sheet fills the grids from the store.
    void Open() {
        sheet = std::make_unique<CSetupPropertySheet>(&Store(), "SYSTEM");
        page = std::make_unique<CSystemSettingListPro>(&frame);
        sheet->AddPage(page.get());
        sheet->show();
    }
    void TearDown() override {
        // The sheet still points at the page, so it goes first. The frame is a plain member and
        // outlives both, as the page was built on it.
        sheet.reset();
        page.reset();
        MachineSheetHome::TearDown();
    }
    // Looks the cell up anew on each call. Once a column has been inserted, the same indexes name
    // a different mode.
    QTableWidgetItem* Mode(int row, int column) { return page->ModeGrid()->item(row, column); }

    MachineDialogFrame frame;
    std::unique_ptr<CSetupPropertySheet> sheet;
    std::unique_ptr<CSystemSettingListPro> page;
};

TEST_F(CSystemSettingListProTest, HeadTableShowsEveryHeadAndTheOddMergeEntries) {
    Model();
    Open();
    QTableWidget* grid = page->HeadGrid();
    ASSERT_EQ(grid->columnCount(), 8);
    ASSERT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), "输出位");
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(grid->horizontalHeaderItem(j)->text(), QString::number(j + 1));
        EXPECT_EQ(grid->item(1, j)->text(), QString::number(100 + 2 * j + 1));
    }
    EXPECT_EQ(grid->item(0, 0)->text(), "K,0");
    EXPECT_EQ(grid->item(0, 5)->text(), "C,1");
    // Positions are written with three decimals, so 10.5 becomes "10.500".
    EXPECT_EQ(grid->item(7, 1)->text(), "10.500");
    EXPECT_EQ(grid->item(5, 7)->text(), "-1");
    // The header of a head is coloured by its channel.
    EXPECT_EQ(grid->horizontalHeaderItem(2)->background().color(), QColor(0xE4, 0x00, 0x7F));
    EXPECT_EQ(grid->horizontalHeaderItem(0)->foreground().color(), QColor(Qt::white));
}

TEST_F(CSystemSettingListProTest, StoringWritesOnlyTheShownEntries) {
    Model();
    Open();
    QTableWidget* grid = page->HeadGrid();
    for (int j = 0; j < 8; ++j) grid->item(1, j)->setText(QString::number(j));
    // The channel letter is read back in either case: y is channel 3, so the cell is stored as
    // "3,3".
    grid->item(0, 0)->setText("y,3");
    // Text after the number is dropped, which leaves 22.25.
    grid->item(7, 2)->setText("22.25mm");
    grid->item(7, 4)->setText("12,5");  // a decimal comma: 12.5, never 12
    grid->item(8, 3)->setText("abc");
    ASSERT_TRUE(sheet->PressOK());
    const CGlobalParam& s = Store();
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(s.MergeBit[2 * j], 100 + 2 * j);  // the even entries stay
        EXPECT_EQ(s.MergeBit[2 * j + 1], j);
    }
    EXPECT_EQ(s.HeadArrayOrder[0], "3,3");
    EXPECT_DOUBLE_EQ(s.HeadHoriPosList[2], 22.25);
    EXPECT_DOUBLE_EQ(s.HeadHoriPosList[4], 12.5);
    EXPECT_EQ(s.VerOffset[3], 0);
    // Nobody touched this cell. Its -1 has to survive the way through the grid text and back.
    EXPECT_EQ(s.JetTemp[7], -1);
}

TEST_F(CSystemSettingListProTest, ShortListsShowEmptyCellsAndGrowWhenStored) {
    // The reference stays good across PressOK, since storing changes the lists inside the same
    // object.
    CGlobalParam& s = Model();
    s.JetTemp = {7};
    // Only head 0 has its pair here. Head 1 would need entries 2 and 3, so its cell in row 1
    // starts out empty.
    s.MergeBit = {-1, 5};
    Open();
    EXPECT_EQ(page->HeadGrid()->item(5, 0)->text(), "7");
    EXPECT_EQ(page->HeadGrid()->item(5, 1)->text(), "");
    EXPECT_EQ(page->HeadGrid()->item(1, 1)->text(), "");
    page->HeadGrid()->item(1, 1)->setText("9");
    ASSERT_TRUE(sheet->PressOK());
    // Storing writes one entry per head, even where the cell was empty, so the list grows from 1
    // to 8.
    ASSERT_EQ(s.JetTemp.size(), 8u);
    ASSERT_EQ(s.MergeBit.size(), 16u);
    // Entry 2 is the even one of head 1 and has no cell. It did not exist before, and the gap is
    // filled with -1 so that the 9 can land at index 3.
    EXPECT_EQ(s.MergeBit[2], -1);
    EXPECT_EQ(s.MergeBit[3], 9);
}

TEST_F(CSystemSettingListProTest, PrintModesCheckTheirRowAndColumn) {
    Model();
    Open();
    QTableWidget* grid = page->ModeGrid();
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "720*1200");
    EXPECT_EQ(grid->verticalHeaderItem(4)->text(), "随机蒙板x2");
    // "1,2,1": the random mask of pass list 2 in the second column.
    EXPECT_EQ(Mode(4, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(Mode(4, 1)->text(), "fine");
    EXPECT_EQ(Mode(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(Mode(1, 1)->checkState(), Qt::Checked);
    // The three checks above would pass with extra ticks elsewhere; the count over all 14 cells
    // rules those out.
    int checked = 0;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c) checked += Mode(r, c)->checkState() == Qt::Checked ? 1 : 0;
    EXPECT_EQ(checked, 3);
}

TEST_F(CSystemSettingListProTest, StoredModesGetTheirTextOrADefaultName) {
    Model();
    Open();
    // Row 3 stands for pass index 2 with mask kind 2, so this tick is stored as "1,2,2".
    Mode(3, 1)->setCheckState(Qt::Checked);  // "均匀蒙板x2" in 720*1200, no text
    Mode(4, 1)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(sheet->PressOK());
    const CGlobalParam& s = Store();
    EXPECT_EQ(s.ResolutionList, (std::vector<std::string>{"360*600", "720*1200"}));
    // Modes are written column by column and, inside a column, from the top row down. That puts
    // "1,1,2" (row 1) before "1,2,2" (row 3).
    EXPECT_EQ(s.PrintTypeParamList, (std::vector<std::string>{"0,0,0", "1,1,2", "1,2,2"}));
    // The names move along with their modes. The new one had no text and gets its default: 1200 /
    // 300 = 4, times PassList[2] = 2, makes 8 passes.
    EXPECT_EQ(s.PrintTypeDisplayList,
              (std::vector<std::string>{"fast", "medium", "720*1200(8 pass)"}));
}

TEST_F(CSystemSettingListProTest, NothingCheckedLeavesOnlyTheResolutions) {
    Model();
    Open();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c) Mode(r, c)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(sheet->PressOK());
    // A column lives on without a tick in it, so the resolutions do not depend on the modes.
    EXPECT_EQ(Store().ResolutionList, (std::vector<std::string>{"360*600", "720*1200"}));
    EXPECT_TRUE(Store().PrintTypeParamList.empty());
    EXPECT_TRUE(Store().PrintTypeDisplayList.empty());
}

TEST_F(CSystemSettingListProTest, AddedResolutionGoesInOrderAndMarksThePage) {
    Model();
    Open();
    EXPECT_EQ(page->VertList()->count(), 8);
    EXPECT_EQ(page->VertList()->itemText(1), "600");
    page->HoriList()->setCurrentIndex(page->HoriList()->findText("720"));
    page->VertList()->setCurrentIndex(page->VertList()->findText("600"));
    page->OnAddResolution();
    QTableWidget* grid = page->ModeGrid();
    ASSERT_EQ(grid->columnCount(), 3);
    // The new column is inserted between the two old ones and not appended, so the index of every
    // later column goes up by one.
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "720*600");
    EXPECT_EQ(Mode(0, 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Mode(4, 2)->checkState(), Qt::Checked);  // the old column moved on
    EXPECT_TRUE(page->IsModified());
    // Adding it again only marks the column.
    page->OnAddResolution();
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->currentColumn(), 1);
    // "应用" stores at once; the mode of the old second column moves with it.
    page->OnApplyButton();
    // 720*600 is stored although no mode uses it.
    EXPECT_EQ(Store().ResolutionList, (std::vector<std::string>{"360*600", "720*600", "720*1200"}));
    // The first number follows the shifted column, from 1 to 2, while pass index and mask kind
    // stay. Row order again puts "2,1,2" ahead of "2,2,1".
    EXPECT_EQ(Store().PrintTypeParamList, (std::vector<std::string>{"0,0,0", "2,1,2", "2,2,1"}));
}

TEST_F(CSystemSettingListProTest, LeavingAndComingBackDropsUnstoredEdits) {
    Model();
    // Built by hand instead of with Open(), because a second page must be on the sheet before it
    // is shown.
    sheet = std::make_unique<CSetupPropertySheet>(&Store(), "SYSTEM");
    page = std::make_unique<CSystemSettingListPro>(&frame);
    auto other = std::make_unique<platform::qt::PropertyPage>("x");
    sheet->AddPage(page.get());
    sheet->AddPage(other.get());
    sheet->show();
    page->HeadGrid()->item(2, 0)->setText("99");
    sheet->SetActivePage(1);
    sheet->SetActivePage(0);
    // Coming back fills the grid from the store again, and the 99 was never stored.
    EXPECT_EQ(page->HeadGrid()->item(2, 0)->text(), "0");
    // The second page is a local and dies at the end of this body, before TearDown runs. The sheet
    // holds a pointer to it and so has to go first; the reset in TearDown then finds nothing left
    // to do.
    sheet.reset();
}

TEST(PrintModeTableTest, DefaultNamesWithoutANativeResolutionOrAPassItem) {
    struct Case {
        int printerResolution;
        std::vector<std::string> passes;
        const char* header;
        int row;
        const char* name;
    };
    // The pass count is the vertical resolution over the printer resolution, times the pass item
    // of the row. Row 5 uses PassList[3]: 1200 / 600 * 4 = 8. A printer resolution of 0, or a
    // header without a vertical part, counts as factor 1, and a missing pass item gives 0 passes.
    const std::vector<Case> cases = {
        {300, {"1", "1", "2", "4"}, "720*1200", 3, "720*1200(8 pass)"},
        {600, {"1", "1", "2", "4"}, "720*1200", 5, "720*1200(8 pass)"},
        {0, {"1", "1", "2", "4"}, "720*1200", 3, "720*1200(2 pass)"},
        {300, {"1"}, "720*1200", 3, "720*1200(0 pass)"},
        {300, {"3"}, "720", 0, "720(3 pass)"},
    };
    for (const Case& c : cases) {
        TempProgramFolder home;
        home.Write("stelmar.ini", IniText({"[SYSTEM]", "[SYSTEM_LIST]", "PrinterList=T"}));
        // Dropped before and after each case, so that the instance is made anew with this round's
        // folder in place and no values reach the next case.
        CGlobalParam::DestroyInstance();
        CGlobalParam& s = *CGlobalParam::GetInstance();
        s.PrinterResolution = c.printerResolution;
        s.PassList = c.passes;
        EXPECT_EQ(PrintModeTable::DefaultName(s, c.header, c.row), c.name);
        CGlobalParam::DestroyInstance();
    }
}

// Pass index 0 lands in row 0 for both mask kinds tried. From index 1 on, mask kind 2 takes row 2
// * index - 1 and mask kind 1 the row below it: (2, 1) gives 4 and (3, 2) gives 5. A pair outside
// the fixed rows gives -1.
TEST(PrintModeTableTest, RowOfEachPassIndexAndMaskKind) {
    EXPECT_EQ(PrintModeTable::RowOf(0, 0), 0);
    EXPECT_EQ(PrintModeTable::RowOf(0, 2), 0);
    EXPECT_EQ(PrintModeTable::RowOf(1, 2), 1);
    EXPECT_EQ(PrintModeTable::RowOf(1, 1), 2);
    EXPECT_EQ(PrintModeTable::RowOf(2, 1), 4);
    EXPECT_EQ(PrintModeTable::RowOf(3, 2), 5);
    EXPECT_EQ(PrintModeTable::RowOf(1, 0), -1);
    EXPECT_EQ(PrintModeTable::RowOf(4, 1), -1);
}

}  // namespace

namespace {

// Modes the grid has no row for (a pass list with mask kind 0, as the sample
// models have) stay in the lists when the page stores, in their column.
TEST_F(CSystemSettingListProTest, ModesWithoutARowAreKeptWhenStoring) {
    CGlobalParam& s = Model();
    // RowOf gives -1 for the first and the last mode; the middle one belongs to row 4.
    s.PrintTypeParamList = {"0,1,0", "1,2,1", "1,3,0"};
    s.PrintTypeDisplayList = {"fast", "fine", "best"};
    Open();
    EXPECT_EQ(Mode(4, 1)->checkState(), Qt::Checked);
    page->HoriList()->setCurrentIndex(0);
    page->VertList()->setCurrentIndex(0);  // 360*300 goes first
    page->OnAddResolution();
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(s.ResolutionList, (std::vector<std::string>{"360*300", "360*600", "720*1200"}));
    // The column put in front raises each first number by one, for the modes without a fixed row
    // as well. Pass index and mask kind stay as they were.
    EXPECT_EQ(s.PrintTypeParamList, (std::vector<std::string>{"1,1,0", "2,2,1", "2,3,0"}));
    EXPECT_EQ(s.PrintTypeDisplayList, (std::vector<std::string>{"fast", "fine", "best"}));
}

}  // namespace

namespace {

// Tells whether a column is wide enough for the whole text of a cell. A text of 40 px needs 46 px,
// or 62 px with a check box. A cell without an item has nothing to cut off and counts as fitting.
bool CellFits(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* cell = grid->item(row, column);
    if (!cell) return true;
    // Text, margins and, in the print-mode grid, the check box.
    int needed = grid->fontMetrics().horizontalAdvance(cell->text()) + 6;
    // An item has this role only once a check state was set on it, so plain text cells skip the
    // extra width.
    if (cell->data(Qt::CheckStateRole).isValid()) needed += 16;
    return grid->columnWidth(column) >= needed;
}

// The default sample model: sixteen heads whose positions reach 270 mm, and
// five print modes of mask kind 0 with passes, which the seven fixed rows do
// not stand for.
TEST_F(CSystemSettingListProTest, TheDefaultModelShowsEveryPositionWhole) {
    Open();
    QTableWidget* grid = page->HeadGrid();
    ASSERT_EQ(grid->columnCount(), 16);
    EXPECT_EQ(grid->item(7, 15)->text(), "270.000");
    // The message after EXPECT_TRUE is evaluated only on failure. A missing item passes CellFits,
    // so item(r, c) is not dereferenced there when it is null.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_TRUE(CellFits(grid, r, c)) << grid->item(r, c)->text().toStdString() << " in "
                                              << grid->columnWidth(c) << " px, "
                                              << grid->fontMetrics().horizontalAdvance(grid->item(r, c)->text());
    for (int c = 0; c < page->ModeGrid()->columnCount(); ++c) {
        EXPECT_GE(page->ModeGrid()->columnWidth(c), 100);
        for (int r = 0; r < page->ModeGrid()->rowCount(); ++r)
            EXPECT_TRUE(CellFits(page->ModeGrid(), r, c))
                << page->ModeGrid()->item(r, c)->text().toStdString();
    }
}

TEST_F(CSystemSettingListProTest, TheDefaultModelsModesAreAllTickedAndKeptAsTheyWere) {
    // Copies, not references: OK writes these lists anew, and the comparison at the end needs the
    // earlier values.
    const std::vector<std::string> modes = Store().PrintTypeParamList;
    const std::vector<std::string> names = Store().PrintTypeDisplayList;
    const std::vector<std::string> resolutions = Store().ResolutionList;
    ASSERT_EQ(modes, (std::vector<std::string>{"0,1,0", "1,2,0", "2,3,0", "3,3,0", "4,2,0"}));
    Open();
    QTableWidget* grid = page->ModeGrid();
    // The seven rows, then one per mode kind they lack, named like them.
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->verticalHeaderItem(7)->text(), "无蒙板x1");
    EXPECT_EQ(grid->verticalHeaderItem(8)->text(), "无蒙板x2");
    EXPECT_EQ(grid->verticalHeaderItem(9)->text(), "无蒙板x4");
    struct Ticked {
        int row;
        int column;
    };
    const Ticked ticked[] = {{7, 0}, {8, 1}, {9, 2}, {9, 3}, {8, 4}};
    for (std::size_t k = 0; k < std::size(ticked); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Mode(ticked[k].row, ticked[k].column)->checkState(), Qt::Checked);
        EXPECT_EQ(Mode(ticked[k].row, ticked[k].column)->text().toStdString(), names[k]);
    }
    int checked = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            checked += Mode(r, c)->checkState() == Qt::Checked ? 1 : 0;
    EXPECT_EQ(checked, 5);
    // OK with nothing touched stores the lists as they were.
    ASSERT_TRUE(sheet->PressOK());
    // The order survives because each column holds one mode and the columns are written from left
    // to right.
    EXPECT_EQ(Store().PrintTypeParamList, modes);
    EXPECT_EQ(Store().PrintTypeDisplayList, names);
    EXPECT_EQ(Store().ResolutionList, resolutions);
}

// The added rows are rows like the others: a mode unticked there is gone, one
// ticked in another column is added with its default name.
TEST_F(CSystemSettingListProTest, ModesOfTheAddedRowsCanBeTickedAndUnticked) {
    Open();
    Mode(7, 0)->setCheckState(Qt::Unchecked);
    Mode(9, 1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(sheet->PressOK());
    const CGlobalParam& s = Store();
    // Column 0 has lost its only mode, yet the other modes keep their column numbers. The new tick
    // in row 9 follows the one in row 8 of the same column.
    EXPECT_EQ(s.PrintTypeParamList,
              (std::vector<std::string>{"1,2,0", "1,3,0", "2,3,0", "3,3,0", "4,2,0"}));
    ASSERT_EQ(s.PrintTypeDisplayList.size(), 5u);
    // Index 1 is the mode just ticked, "1,3,0". This call takes the pass index 3, not a grid row.
    EXPECT_EQ(s.PrintTypeDisplayList[1], PrintModeTable::DefaultNameOfPass(s, "720*720", 3));
}

TEST(PrintModeTableTest, RowsOfModesTheFixedRowsLack) {
    TempProgramFolder home;
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "[SYSTEM_LIST]", "PrinterList=T"}));
    CGlobalParam::DestroyInstance();
    CGlobalParam& s = *CGlobalParam::GetInstance();
    s.ResolutionList = {"360*600", "720*600"};
    // Added rows come in the order their kinds first appear: (5, 2) gets row 7 and (1, 7) gets row
    // 8. "0,2,1" has the fixed row 4, and the repeated "1,5,2" falls into a cell already taken.
    s.PrintTypeParamList = {"1,5,2", "0,1,7", "0,2,1", "1,5,2", "1,1,7"};
    s.PrintTypeDisplayList = {"a", "b", "c", "d", "e"};
    PrintModeTable table;
    table.Load(s);
    ASSERT_EQ(table.RowCount(), 9);
    EXPECT_EQ(PrintModeTable::RowHeading(table.TableRows()[7]), "均匀蒙板#5");
    EXPECT_EQ(PrintModeTable::RowHeading(table.TableRows()[8]), "mask 7x1");
    EXPECT_TRUE(table.Columns()[0].cells[4].checked);
    EXPECT_TRUE(table.Columns()[0].cells[8].checked);
    EXPECT_TRUE(table.Columns()[1].cells[8].checked);
    EXPECT_EQ(table.Columns()[1].cells[7].text, "d") << "the later of two equal modes";
    table.Store(s);
    // Five modes went in and four come out, since equal modes share one cell. Column 0 gives rows
    // 4 and 8, then column 1 gives rows 7 and 8.
    EXPECT_EQ(s.PrintTypeParamList,
              (std::vector<std::string>{"0,2,1", "0,1,7", "1,5,2", "1,1,7"}));
    EXPECT_EQ(s.PrintTypeDisplayList, (std::vector<std::string>{"c", "b", "d", "e"}));
    CGlobalParam::DestroyInstance();
}

}  // namespace
