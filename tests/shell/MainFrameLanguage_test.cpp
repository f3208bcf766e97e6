// The main window's language switch at run time, offscreen on a fake board.

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include "config/CIniFile.h"
#include "jobs/PreviewFixture.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "shell/COutlookBar.h"
#include "shell/CStateView.h"
#include "shell/CStelmarApp.h"
#include "shell/FrameJog.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "shell/CMyCoolBar.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskView.h"
#include "tasks/TaskRows.h"
#include "ui/calibration/CDlgCaliFile.h"
#include "ui/calibration/CTestStepDlg.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/CDlgInkLevelSetup.h"
#include "ui/machine/CSystemSettingBasic.h"
#include <QMenu>
#include <QTableWidget>

#include "MainFrameCommandTableTest.h"

namespace {

using namespace main_frame_commands;

// ---- language ---------------------------------------------------------------------------

QStringList MenuTexts(CMainFrame& frame) {
    // The walk goes one level deep and uses popup->menu() unchecked, so an action on the menu bar
    // must own a menu. The order is that of the menus, so two lists are equal when the same
    // captions stand in the same places.
    QStringList texts;
    for (QAction* popup : frame.menuBar()->actions()) {
        texts << popup->text();
        for (QAction* item : popup->menu()->actions())
            if (!item->isSeparator()) texts << item->text();
    }
    return texts;
}

bool HasChinese(const QString& text) {
    // The range is the CJK Unified Ideographs block of Unicode. The character 文 is U+6587 and
    // counts, while full-width punctuation lies outside the block and does not.
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// The texts on screen that are still Chinese (the language items name
// themselves in both languages).
QStringList ChineseOnScreen(CMainFrame& frame) {
    // Panes made anew: the old ones go once the events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Captions are gathered rather than counted, so a failed comparison with an empty list prints
    // the ones left over.
    QStringList left;
    for (QAction* popup : frame.menuBar()->actions())
        for (QAction* item : popup->menu()->actions()) {
            // A menu action carries its command id as data. An action without data gives 0,
            // matches no language id and is therefore still checked.
            const int id = item->data().toInt();
            if (id == ID_LANG_CHINESE || id == ID_LANG_ENGLISH || id == ID_LANG_TURKISH) continue;
            if (HasChinese(item->text())) left << item->text();
        }
    for (QAction* popup : frame.menuBar()->actions())
        if (HasChinese(popup->text())) left << popup->text();
    // findChildren searches the whole tree below the frame, so boxes in the toolbars and in the
    // panes are covered alike.
    for (QCheckBox* box : frame.findChildren<QCheckBox*>())
        if (HasChinese(box->text())) left << box->text();
    for (int f = 0; f < frame.ShortcutBar()->FolderCount(); ++f)
        for (const QString& item : frame.ShortcutBar()->FolderItems(f))
            if (HasChinese(item)) left << item;
    // Labels are looked at in the status bar alone, so Chinese text in a label elsewhere would not
    // be reported here.
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        if (HasChinese(label->text())) left << label->text();
    return left;
}

// Switching runs through English and Turkish and back to Chinese, and the menus must end exactly
// as they began. A caption that one switch misses shows up as a leftover in ChineseOnScreen or as
// a difference from the first list.
TEST_F(MainFrameCommandTableTest, LanguageSwitchRelabelsTheWindowAndBack) {
    Create();
    // Taken before the first switch, as the list the last one has to restore.
    const QStringList chinese = MenuTexts(*frame);
    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_ENGLISH));
    EXPECT_EQ(param->Language, 1);
    EXPECT_EQ(frame->menuBar()->actions()[0]->text(), "&File");
    EXPECT_EQ(frame->ToolbarCheckBox(ID_CHK_STATION1)->text(), "Station 1");
    EXPECT_EQ(ChineseOnScreen(*frame), QStringList()) << "untranslated captions";
    // The check marks of the language items are read after the command rules have run, because
    // those rules set them.
    frame->ApplyCommandRules();
    EXPECT_TRUE(frame->Action(ID_LANG_ENGLISH)->isChecked());
    EXPECT_FALSE(frame->Action(ID_LANG_CHINESE)->isChecked());

    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_TURKISH));
    EXPECT_EQ(param->Language, 2);
    EXPECT_EQ(ChineseOnScreen(*frame), QStringList()) << "untranslated captions";
    // No Chinese characters left could also mean empty captions, so the menus are compared as a
    // whole too; this still does not prove the texts are Turkish.
    EXPECT_NE(MenuTexts(*frame), chinese);

    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_CHINESE));
    EXPECT_EQ(param->Language, 0);
    EXPECT_EQ(MenuTexts(*frame), chinese);
    // Chinese again: nothing loaded, nothing to do.
    ASSERT_TRUE(frame->SwitchLanguage(2052));
    EXPECT_EQ(MenuTexts(*frame), chinese);
}

// A language switch fills the task grid again, and the size column must then still show the size
// of the 30 copies instead of falling back to a single one.
TEST_F(MainFrameCommandTableTest, LanguageSwitchKeepsTheTaskListsSizeOfAllCopies) {
    Create();
    // Installed before the file is added, so a message box from the adding, the edit or a switch
    // is recorded; the last line expects none.
    CommandBoxes boxes(platform::IDOK);
    const std::string path = home.Home() + "/job.prt";
    const RipFileHeader header = SmallHeader(4, 600, 900, 720);  // 7200 dots, 600 rows
    const std::vector<uint8_t> bytes = RipFile(header, [](int r, int, int b) { return static_cast<uint8_t>(r ^ b); });
    // The unnamed stream is destroyed at the end of this statement, which closes the file. Its
    // bytes are therefore on disk before AddRipFile opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 1u);
    // This reference is read again after each switch, so the test also needs the switch to keep
    // the same task object in the list.
    const TaskItem& task = *view.Tasks()[0];
    // The cell is looked up afresh at each call, since a grid that is filled again may hold new
    // items.
    const auto cell = [&view](int column) { return view.Grid()->item(0, column)->text().toStdString(); };
    // The click names row 1 and the grid item row 0, and both mean the one task in the list.
    // Setting the item's text then stands for the operator's typing and has to reach
    // m_nVertCopies.
    view.OnGridClick(1, TaskRows::ColVertCopies);
    view.Grid()->item(0, TaskRows::ColVertCopies)->setText("30");
    ASSERT_EQ(task.m_nVertCopies, 30);
    const std::string thirty = cell(TaskRows::ColSize);
    // If the text for 30 copies were the same as for one, the comparisons after the switches would
    // pass even with the copies forgotten.
    ASSERT_NE(thirty, TaskRows::SizeText(TaskRows::CopySizeMm(task, *param))) << "30 copies show more than one";

    // Chinese comes last, so the switch back to the starting language is covered as well.
    for (const int language : {ID_LANG_ENGLISH, ID_LANG_TURKISH, ID_LANG_CHINESE}) {
        ASSERT_TRUE(frame->TriggerCommand(language));
        ASSERT_EQ(view.Tasks().size(), 1u);
        EXPECT_EQ(cell(TaskRows::ColSize), thirty) << language;
        EXPECT_EQ(cell(TaskRows::ColVertCopies), "30") << language;
        EXPECT_EQ(task.m_nVertCopies, 30) << language;
    }
    EXPECT_EQ(boxes.texts, Calls{});
}

// Choosing the language already in use changes no captions, yet the command must still have the
// calibration workbench made again, and just once.
TEST_F(MainFrameCommandTableTest, LanguageCommandsRemakeTheCalibrationWorkbench) {
    Create();
    int made = 0;
    // The maker holds a reference to a local of this test, so it may run only while the test body
    // does.
    frame->SetCalibrationWorkbenchMaker([&made] { ++made; });
    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_CHINESE));
    EXPECT_EQ(made, 1) << "the active language still remakes it";
    EXPECT_EQ(param->Language, 0);
}

}  // namespace
