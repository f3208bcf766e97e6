// The main window's command table offscreen on a fake board: every command
// reaches its dialog or action, the enable and check rules, the frame
// commands that stand for menu commands, the calibration file's export and
// import, the help file, and what the View menu and the preview reach.

#include <QCheckBox>
#include <QKeyEvent>
#include <QAbstractButton>
#include <algorithm>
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
#include "platform/qt/LanguageModule.h"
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
#include "SystemSheetHand.h"
#include "ui/machine/CDlgInkLevelSetup.h"
#include "ui/machine/CSystemSettingBasic.h"
#include <QMenu>
#include <QTableWidget>

#include "MainFrameCommandTableTest.h"
#include "TestPaths.h"

namespace {

using namespace main_frame_commands;

// ---- the command table walked ---------------------------------------------------------

struct DialogRow {
    int id;
    const char* dialog;  // the first modal window the command opens
};

TEST_F(MainFrameCommandTableTest, EveryDialogCommandOpensItsDialog) {
    param->UVLampCtrl = 1;
    param->IfUseOldLightPara = 1;
    param->PrinterSeries = "ZRN";
    param->TolvCleanIfInstall = 1;
    param->HeadManufacturer = "KM512";
    Create();
    MakeReady();
    const DialogRow rows[] = {
        {ID_FILE_OPEN, "QFileDialog"},
        {ID_UV_LAMP, "CUVlampContral"},
        {ID_VOLTAGE, "CDlgPasswordInput"},
        {ID_FRONT_BEAM, "CFrontBeamAutoControl"},
        {ID_BEAM_CONTROL, "CZxisControl"},
        {ID_CURVED_GLASS, "CTightenUpSetup"},
        {ID_XAAR382, "CXaar382CommandDlg"},
        {ID_CARRIAGE_LIFT, "CCarriageCtrl"},
        {ID_ZRN_SETUP, "CDlgZrnSetup"},
        {ID_SCRAPE_SETUP, "CScrapeTolvaneSetup"},
        {ID_PCIE_DEBUG, "CPcieZpDebugDlg"},
        {ID_APP_ABOUT, "CAboutDlg"},
        {32967, "CDlgCaliFile"},
        // The sheets read the store anew: last.
        {ID_PRINT_SETUP_SHEET, "CSetupPropertySheet"},
        {ID_SYSTEM_LOGIN, "CSetupPropertySheet"},
    };
    ModalCloser closer;
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(frame->TriggerCommand(row.id));
        const Calls seen = closer.Take();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), row.dialog);
        // The voltage dialog stands behind the password: a cancelled prompt opens nothing more.
        if (row.id == ID_VOLTAGE) {
            EXPECT_EQ(seen.size(), 1u);
        }
        EXPECT_EQ(frame->MachineState(), MS_READY) << "the dialogs' gate operations change no state";
    }
}

// The file dialog of the Open command speaks the language in use, its
// own captions and buttons too (the toolkit's texts), not only the filter
// the program gives it.
TEST_F(MainFrameCommandTableTest, TheOpenFileDialogSpeaksTheLanguageInUse) {
    Create();
    MakeReady();
    platform::qt::LanguageModule language;
    ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/StResTur_x64.qm"));
    std::vector<std::string> texts;
    ModalCloser closer;
    closer.look = [&texts](QWidget& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible()) texts.push_back(label->text().toStdString());
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty()) texts.push_back(button->text().toStdString());
    };
    ASSERT_TRUE(frame->TriggerCommand(ID_FILE_OPEN));
    ASSERT_EQ(closer.Take(), Calls{"QFileDialog"});
    ASSERT_FALSE(texts.empty());
    for (const char* english : {"Look in:", "File &name:", "Files of type:", "&Open", "Open", "Cancel", "&Cancel"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), english), 0) << english << " is shown in Turkish";
    }
}

TEST_F(MainFrameCommandTableTest, MachineCommandsReachTheBoard) {
    Create();
    MakeReady();
    ASSERT_TRUE(frame->TriggerCommand(ID_FLASH_SPRAY));
    EXPECT_EQ(board->Calls().back(), "3008 -1 -1 -1 -1 0");
    EXPECT_EQ(frame->MachineState(), MS_FLASHING);
    // Every print, cleaning and file command has its action.
    for (int id : {ID_PRINT_START, ID_PRINT_PAUSE, ID_PRINT_CONTINUE, ID_PRINT_CANCEL, ID_PRINT_RESET,
                   ID_CLEAN_RETURN, ID_AUTO_CLEAN, ID_AUTO_CLEAN_STOP, ID_SAVE_TASKS, ID_APP_EXIT,
                   ID_NOZZLE_CHECK, ID_EXPORT_CALIBRATION, ID_IMPORT_CALIBRATION, ID_HELP_TOPICS,
                   ID_LANG_CHINESE, ID_LANG_ENGLISH, ID_LANG_TURKISH, ID_JOG_UP, ID_JOG_DOWN,
                   ID_JOG_LEFT, ID_JOG_RIGHT, ID_CARRIAGE_UP})
        EXPECT_TRUE(frame->HasCommandAction(id)) << id;
    // The framework's last button answers nothing.
    EXPECT_FALSE(frame->HasCommandAction(ID_TOOLBAR_SPARE));
}

TEST_F(MainFrameCommandTableTest, PreviewModesAreCheckedByTheirValue) {
    Create();
    const std::pair<int, int> modes[] = {{ID_PREVIEW_FINE, 8}, {ID_PREVIEW_SKETCH, 4}, {ID_PREVIEW_ROUGH, 2},
                                         {ID_PREVIEW_AUTO, 0}};
    for (const auto& [id, mode] : modes) {
        ASSERT_TRUE(frame->TriggerCommand(id));
        EXPECT_EQ(frame->m_nPreviewMode, mode);
        frame->ApplyCommandRules();
        for (const auto& [other, otherMode] : modes)
            EXPECT_EQ(frame->Action(other)->isChecked(), other == id) << id << " " << other;
    }
}

// ---- enable rules ---------------------------------------------------------------------

struct RuleCase {
    const char* series;
    const char* printer;
    int tolvClean;
    int uvLampCtrl;
    bool uvLamp, autoClean, scrape, curvedGlass, zrn;
};

TEST_F(MainFrameCommandTableTest, EnableRulesFollowTheModel) {
    const RuleCase cases[] = {
        {"LWJ", "Tolvane", 0, 0, false, false, false, false, false},
        {"TVQ", "Tolvane-3", 0, 1, true, true, true, true, false},
        {"ZRN", "Qo2000", 0, 0, false, true, true, true, true},
        {"XYZ", "Tolvane", 1, 0, false, true, true, false, false},
        {"XYZ", "Seulen_8", 0, 0, false, true, true, false, false},
        {"XYZ", "Other9", 0, 0, false, true, false, false, false},
    };
    Create();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + c.printer);
        param->PrinterSeries = c.series;
        param->PrinterList = {c.printer};
        param->Printer = 0;
        param->TolvCleanIfInstall = c.tolvClean;
        param->UVLampCtrl = c.uvLampCtrl;
        EXPECT_EQ(Enabled(ID_UV_LAMP), c.uvLamp);
        EXPECT_EQ(Enabled(ID_AUTO_CLEAN), c.autoClean);
        EXPECT_EQ(Enabled(ID_AUTO_CLEAN_STOP), c.autoClean);
        EXPECT_EQ(Enabled(ID_SCRAPE_SETUP), c.scrape);
        EXPECT_EQ(Enabled(ID_CURVED_GLASS), c.curvedGlass);
        EXPECT_EQ(Enabled(ID_ZRN_SETUP), c.zrn);
        EXPECT_FALSE(Enabled(ID_SINGLE_CLEAN));
        EXPECT_FALSE(Enabled(ID_HEAD_TILT_CHECK2));
    }
}

TEST_F(MainFrameCommandTableTest, CarriageUpOnlyWhilePrintingAndReady) {
    Create();
    // Once the board's set-up is over nothing but the test moves the state:
    // before, the status thread's own move could undo the test's.
    MakeReady();
    frame->Machine().m_bCarriageUpReady = 1;
    EXPECT_FALSE(Enabled(ID_CARRIAGE_UP));
    frame->Machine().Gate().SetState(MS_PRINTING);
    EXPECT_TRUE(Enabled(ID_CARRIAGE_UP));
    frame->Machine().m_bCarriageUpReady = 0;
    EXPECT_FALSE(Enabled(ID_CARRIAGE_UP));
}

TEST_F(MainFrameCommandTableTest, DisabledCommandDoesNotRun) {
    param->PrinterSeries = "LWJ";
    Create();
    MakeReady();
    EXPECT_FALSE(frame->TriggerCommand(ID_AUTO_CLEAN));
    EXPECT_TRUE(board->Calls().empty());
}

TEST_F(MainFrameCommandTableTest, CalibrationFrameCommandsGoThroughTheirCommands) {
    Create();
    // Both frame commands answer as their menu commands do: enabled, and the
    // workbench's frame command shows the workbench.
    ASSERT_TRUE(frame->HasCommandAction(ID_SHOW_CALIBRATION));
    ASSERT_TRUE(frame->HasCommandAction(ID_STEP_TEST));
    EXPECT_TRUE(frame->Action(ID_SHOW_CALIBRATION)->isEnabled());
    EXPECT_EQ(frame->OnFrameCommand(FRAMECMD_SHOW_CALIBRATION, 0), 0);
    auto* workbench = frame->findChild<CDialogCalibrationMuti*>();
    ASSERT_NE(workbench, nullptr);
    EXPECT_TRUE(workbench->isVisible());
    // The step dialog is modal: close it as soon as it shows.
    bool stepShown = false;
    QTimer::singleShot(0, frame.get(), [&] {
        QWidget* modal = QApplication::activeModalWidget();
        stepShown = modal != nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    EXPECT_EQ(frame->OnFrameCommand(FRAMECMD_STEP_TEST, 0), 0);
    EXPECT_TRUE(stepShown);
}

// ---- calibration file and help -------------------------------------------------------------

TEST_F(MainFrameCommandTableTest, CalibrationFileExportAndImportRoundTrip) {
    Create();
    ASSERT_TRUE(param->SaveCaliSet("Alpha"));
    ASSERT_TRUE(param->SaveCaliSet("Beta"));
    const std::string own = platform::ProgramPath(param->CaliSetFileName());
    ASSERT_TRUE(std::filesystem::exists(own));
    const std::string exported = home.Home() + "/exported.ini";
    std::string initial;
    frame->SetFileChooser([&](bool save, const std::string& start) {
        initial = start;
        return save ? exported : exported;
    });
    frame->OnExportCalibration();
    EXPECT_EQ(initial, platform::ProgramPath("Test") + "/*.ini");
    ASSERT_TRUE(std::filesystem::exists(exported));

    // The printer's own file is lost; the import brings it back and loads the set.
    std::filesystem::remove(own);
    param->CaliFileCurIndex = 7;
    int made = 0;
    frame->SetCalibrationWorkbenchMaker([&made] { ++made; });
    {
        CommandBoxes boxes(platform::IDOK);
        frame->OnImportCalibration();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], platform::LoadStringRes(167));
    }
    EXPECT_TRUE(std::filesystem::exists(own));
    EXPECT_EQ(param->CaliFileCurIndex, 1) << "kept inside the file's sets";
    EXPECT_EQ(made, 1);

    // Cancel at the warning leaves everything alone.
    std::filesystem::remove(own);
    {
        CommandBoxes boxes(platform::IDCANCEL);
        frame->OnImportCalibration();
    }
    EXPECT_FALSE(std::filesystem::exists(own));
}

TEST_F(MainFrameCommandTableTest, ImportOfAFileWithoutSetsLoadsNone) {
    Create();
    const std::string empty = home.Home() + "/empty.ini";
    std::ofstream(empty) << "[CALISYS]\n";
    frame->SetFileChooser([&](bool, const std::string&) { return empty; });
    param->CaliFileCurIndex = 3;
    CommandBoxes boxes(platform::IDOK);
    frame->OnImportCalibration();
    EXPECT_EQ(param->CaliFileCurIndex, 0);
    EXPECT_EQ(boxes.texts.size(), 1u) << "only the warning";
}

TEST_F(MainFrameCommandTableTest, HelpOpensTheLanguagesFile) {
    Create();
    std::vector<std::string> opened;
    frame->SetDocumentOpener([&opened](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    const std::string chinese = platform::ProgramPath("CHSHelpFile.html");
    std::ofstream(chinese) << "<html></html>";
    ASSERT_TRUE(frame->TriggerCommand(ID_HELP_TOPICS));
    param->Language = 9;  // outside the list: the first language's file
    frame->OnHelpTopics();
    EXPECT_EQ(opened, (Calls{chinese, chinese}));
}

// Help that cannot show says why: the file it looked for and where, or that
// nothing here opens it.
TEST_F(MainFrameCommandTableTest, HelpThatCannotShowNamesWhatIsMissing) {
    Create();
    bool viewer = false;
    Calls opened;
    frame->SetDocumentOpener([&](const std::string& path) {
        opened.push_back(path);
        return viewer;
    });
    param->LanguageList = {"CHS", "ENG", "XYZ"};
    param->Language = 2;  // a language no help file is written for
    {
        CommandBoxes boxes(platform::IDOK);
        ASSERT_TRUE(frame->TriggerCommand(ID_HELP_TOPICS));
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find("XYZHelpFile.html"), std::string::npos) << boxes.texts[0];
        EXPECT_NE(boxes.texts[0].find(platform::ProgramFolder()), std::string::npos) << boxes.texts[0];
    }
    EXPECT_TRUE(opened.empty());

    param->Language = 0;
    const std::string chinese = platform::ProgramPath("CHSHelpFile.html");
    std::ofstream(chinese) << "<html></html>";
    {
        CommandBoxes boxes(platform::IDOK);
        frame->OnHelpTopics();
        ASSERT_EQ(boxes.texts.size(), 1u) << "no program opened the file";
        EXPECT_NE(boxes.texts[0].find(chinese), std::string::npos) << boxes.texts[0];
    }
    viewer = true;
    {
        CommandBoxes boxes(platform::IDOK);
        frame->OnHelpTopics();
        EXPECT_TRUE(boxes.texts.empty());
    }
    EXPECT_EQ(opened, (Calls{chinese, chinese}));
}

// ---- what the View menu and the preview reach ---------------------------------------

// The bars that start hidden each have their View item; the dialogs that
// only they lead to open from them.
TEST_F(MainFrameCommandTableTest, TheViewMenuShowsTheHiddenBarsAndTheirDialogsOpen) {
    Create();
    MakeReady();
    struct BarRow {
        int id;
        const char* pane;
    };
    const BarRow bars[] = {{ID_VIEW_CONTROL_PANE, "CPrintSetupControl"},
                           {ID_VIEW_SETUP_TABS, "CDlgSetupProTab"},
                           {ID_VIEW_SHORTCUT_BAR, "COutlookBar"}};
    for (const BarRow& row : bars) {
        SCOPED_TRACE(row.pane);
        CMyCoolBar* bar = frame->HiddenBar(row.id);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->widget(), nullptr);
        EXPECT_TRUE(bar->Pane()->inherits(row.pane));
        EXPECT_TRUE(bar->isHidden()) << "hidden at start";
        ASSERT_TRUE(frame->TriggerCommand(row.id));
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(frame->Action(row.id)->isChecked());
        ASSERT_TRUE(frame->TriggerCommand(row.id));
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(frame->Action(row.id)->isChecked());
        ASSERT_TRUE(frame->TriggerCommand(row.id));
    }
    EXPECT_FALSE(frame->ControlBar(ID_VIEW_LEFT_BAR)->isHidden()) << "the value pane keeps its item";

    // The shortcut bar's test folder: the step and the vertical dialogs; the
    // step dialog's link leads on to the calibration-set dialog.
    Calls seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->inherits("QMessageBox")) {
            if (auto* box = qobject_cast<QDialog*>(modal)) box->reject();
            return;
        }
        seen.push_back(Demangled(typeid(*modal)));
        if (auto* step = qobject_cast<CTestStepDlg*>(modal)) {
            emit step->findChild<QLabel*>("caliFileLink")->linkActivated("#");
            if (step->isVisible()) step->reject();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    poll.start(10);
    CommandBoxes boxes(platform::IDOK);
    const auto clickTestItem = [&](int stringId) {
        const QString text = QString::fromStdString(platform::LoadStringRes(stringId));
        const QWidget* page = nullptr;
        for (QToolButton* button : frame->ShortcutBar()->findChildren<QToolButton*>())
            if (button->text() == text) page = button->parentWidget();
        ASSERT_NE(page, nullptr) << text.toStdString();
        const auto buttons = page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->text() == text) frame->ShortcutBar()->ClickItem(1, i);
    };
    clickTestItem(152);  // 步进测试
    ASSERT_TRUE(ProcessEventsUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (Calls{"CTestStepDlg", "CDlgCaliFile"}));
    seen.clear();
    clickTestItem(150);  // 垂直检查
    ASSERT_TRUE(ProcessEventsUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, (Calls{"CTestVertDlg"}));
}

// After the SYSTEM sheet switched the model, the toolbar's boxes and the task
// list follow the new model.
TEST_F(MainFrameCommandTableTest, AModelSwitchInTheSystemSheetShowsInTheBoxesAndTheTaskList) {
    Create();
    MakeReady();
    CommandBoxes boxes(platform::IDOK);
    QCheckBox* flatbed = frame->ToolbarCheckBox(ID_CHK_FLATBED);
    ASSERT_FALSE(flatbed->isEnabled()) << "the first model has no roller kit";
    QTableWidget* grid = frame->m_pTaskView->Grid();
    ASSERT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
    auto switchTo = [&](const QString& model) {
        bool switched = false;
        const bool shown = print_road_test::WithSystemSheet(*frame, [&](CSetupPropertySheet& sheet) {
            auto* basic = sheet.findChild<CSystemSettingBasic*>();
            ASSERT_NE(basic, nullptr);
            print_road_test::SetPrinter(*basic, model);
            switched = param->CurrentPrinterName() == model.toStdString();
            sheet.PressOK();
        });
        ASSERT_TRUE(shown);
        ASSERT_TRUE(switched) << model.toStdString();
    };
    switchTo("ST3220-RG5");  // with the roller kit
    ASSERT_EQ(param->RollerFlatIfInstall, 1);
    EXPECT_TRUE(flatbed->isEnabled());
    EXPECT_TRUE(frame->ToolbarCheckBox(ID_CHK_ROLL)->isEnabled());
    EXPECT_EQ(flatbed->isChecked(), param->RollerFlatMode == 0);
    switchTo("ZRN1800-KJ4A");  // a ZRN machine selects several rows
    EXPECT_FALSE(flatbed->isEnabled());
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// The Setup sheet, closed either way, leaves the boxes showing the store:
// what a page's Apply stored before Cancel closed the sheet shows.
TEST_F(MainFrameCommandTableTest, TheBoxesShowTheStoreAfterTheSetupSheet) {
    Create();
    MakeReady();
    CommandBoxes boxes(platform::IDOK);
    QCheckBox* originBox = frame->ToolbarCheckBox(ID_CHK_ORIGIN);
    const bool before = originBox->isChecked();
    bool applied = false;
    QTimer::singleShot(0, frame.get(), [&] {
        auto* sheet = qobject_cast<CSetupPropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        // The origin page's X axis switched and applied.
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            sheet->SetActivePage(i);
            if (auto* axisX = sheet->GetPage(i)->findChild<QCheckBox*>("axisX")) {
                axisX->click();
                applied = sheet->PressApply();
                break;
            }
        }
        sheet->PressCancel();
    });
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_SETUP_SHEET));
    EXPECT_TRUE(applied);
    EXPECT_EQ(param->Origin == 1, !before);
    EXPECT_NE(originBox->isChecked(), before);
}

// The preview's "墨路设置" opens the ink path dialog; its OK (not its Cancel)
// makes the task list show its preview again.
TEST_F(MainFrameCommandTableTest, ThePreviewsInkPathItemOpensItsDialog) {
    Create();
    MakeReady();
    CommandBoxes boxes(platform::IDOK);
    CStelmarView& preview = *frame->m_pPreviewView;
    preview.resize(600, 400);
    EXPECT_EQ(preview.ContextMenuAt(QPoint(150, 390)), nullptr) << "outside the strip";
    std::unique_ptr<QMenu> menu = preview.ContextMenuAt(QPoint(50, 390));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* inkPath = menu->actions().front();
    EXPECT_EQ(inkPath->text(), QStringLiteral("墨路设置"));
    ASSERT_TRUE(inkPath->isEnabled());
    int refreshed = 0;
    QObject::connect(frame->GetActiveDocument(), &CStelmarDoc::PreviewChanged, [&] { ++refreshed; });
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        refreshed = 0;
        bool seen = false;
        // The dialog asks the board first: it is acted on once it runs.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CDlgInkLevelSetup*>(QApplication::activeModalWidget());
            if (!dialog || seen) return;
            seen = true;
            if (ok)
                dialog->OnOK();
            else
                dialog->reject();
        });
        poll.start(10);
        inkPath->trigger();
        poll.stop();
        EXPECT_TRUE(seen);
        EXPECT_EQ(refreshed > 0, ok);
    }
}

}  // namespace
