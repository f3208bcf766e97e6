// The main window's command table offscreen on a fake board: every command
// reaches its dialog or action, the enable and check rules, the frame
// commands that stand for menu commands, the jog by keys and toolbar buttons,
// the language switch at run time, the calibration file's export and import,
// and the help file.

#include <cxxabi.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "MachineTestSupport.h"
#include "config/CIniFile.h"
#include "jobs/PreviewFixture.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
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

namespace {

using stelmar_test::ProcessEventsUntil;
using Calls = std::vector<std::string>;

std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// Closes every modal window that opens (as the operator's Cancel would) and
// writes down its class.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            // Message boxes on the way (a board that does not answer) are not the dialog.
            if (!modal->inherits("QMessageBox")) seen_.push_back(Demangled(typeid(*modal)));
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer_.start(10);
    }
    Calls Take() { return std::exchange(seen_, {}); }

private:
    QTimer timer_;
    Calls seen_;
};

class Boxes {
public:
    explicit Boxes(int answer) {
        previous_ = platform::SetMessageBoxHandler([this, answer](const std::string& text, const std::string&, unsigned) {
            texts.push_back(text);
            return answer;
        });
    }
    ~Boxes() { platform::SetMessageBoxHandler(std::move(previous_)); }
    Calls texts;

private:
    platform::MessageBoxHandler previous_;
};

class MainFrameCommandTableTest : public ::testing::Test {
protected:
    MainFrameCommandTableTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->OfflineDebugMode = 0;
        param->Intercommunication = 1;
        param->UVLampCtrl = 0;
        param->PowerOnFlash = 0;
        param->PrintVer = 3;
        param->IfQueryMainTankInkLevel = 0;
        param->IfQuerySystemAlarm = 0;
        param->RollerFlatIfInstall = 0;
        param->MediaTypeSwitchIfInstall = 0;
        param->Language = 0;
    }
    ~MainFrameCommandTableTest() override {
        frame.reset();
        theApp.UnloadLanguageModule();
        ResetProcessState();
    }

    void Create() {
        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([this] {
            auto fake = std::make_unique<FakeBoard>();
            board = fake.get();
            return fake;
        });
        ASSERT_EQ(frame->OnCreate(), 0);
    }

    void MakeReady() {
        board->Queue(4011);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            const Calls calls = board->Calls();
            return frame->MachineState() == MS_READY && !calls.empty() && calls.back().starts_with("899 ");
        }));
        board->ClearCalls();
    }

    bool Enabled(int id) {
        frame->ApplyCommandRules();
        return frame->Action(id)->isEnabled();
    }

    platform::ScopedClockScale fast{50};
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = nullptr;
    std::unique_ptr<CMainFrame> frame;
    FakeBoard* board = nullptr;
};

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

// ---- jog ------------------------------------------------------------------------------

void Key(QWidget* to, QEvent::Type type, int key, bool repeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(to, &event);
}

TEST_F(MainFrameCommandTableTest, HeldArrowKeyJogsOnceAndStopsOnce) {
    Create();
    MakeReady();
    QWidget* focus = frame->m_pStateView;
    Key(focus, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(frame->MachineState(), MS_MOVING);
    // Held: the window system repeats the key.
    for (int i = 0; i < 3; ++i) {
        Key(focus, QEvent::KeyRelease, Qt::Key_Up, true);
        Key(focus, QEvent::KeyPress, Qt::Key_Up, true);
    }
    // The same key delivered again by another road.
    frame->Jog().OnKeyDown(FrameJog::kKeyUp);
    // Another arrow's release leaves the jog running.
    Key(focus, QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(frame->Jog().RunningJogId(), ID_JOG_UP);
    Key(focus, QEvent::KeyRelease, Qt::Key_Up);
    frame->Jog().OnKeyUp(FrameJog::kKeyUp);
    EXPECT_EQ(board->Calls(), (Calls{"3003 -1 -1 -1 -1 0", "3531 -1 -1 -1 -1 0"}));
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_EQ(frame->GetStateTextId(), TXT_READY);
    EXPECT_EQ(frame->Jog().JogSource(), FrameJog::kSourceNone);
}

struct JogCase {
    int qtKey;
    int rollMode;
    Calls calls;
};

TEST_F(MainFrameCommandTableTest, EachArrowSendsItsStartAndStop) {
    param->RollerFlatIfInstall = 1;
    const JogCase cases[] = {
        {Qt::Key_Up, 0, {"3003 -1 -1 -1 -1 0", "3531 -1 -1 -1 -1 0"}},
        {Qt::Key_Down, 0, {"3004 -1 -1 -1 -1 0", "3531 -1 -1 -1 -1 0"}},
        {Qt::Key_Left, 0, {"3005 -1 -1 -1 -1 0", "3530 -1 -1 -1 -1 0"}},
        {Qt::Key_Right, 0, {"3006 -1 -1 -1 -1 0", "3530 -1 -1 -1 -1 0"}},
        {Qt::Key_Up, 1, {"3535 -1 -1 -1 -1 0", "3534 -1 -1 -1 -1 0"}},
        {Qt::Key_Down, 1, {"3536 -1 -1 -1 -1 0", "3534 -1 -1 -1 -1 0"}},
        {Qt::Key_Left, 1, {"3005 -1 -1 -1 -1 0", "3530 -1 -1 -1 -1 0"}},
    };
    Create();
    MakeReady();
    for (const JogCase& c : cases) {
        SCOPED_TRACE(c.calls.front());
        param->RollerFlatMode = c.rollMode;
        board->ClearCalls();
        Key(frame->m_pStateView, QEvent::KeyPress, c.qtKey);
        Key(frame->m_pStateView, QEvent::KeyRelease, c.qtKey);
        EXPECT_EQ(board->Calls(), c.calls);
        EXPECT_EQ(frame->MachineState(), MS_READY);
    }
}

TEST_F(MainFrameCommandTableTest, JogWhilePrintingIsRefusedAndLeavesNoTrace) {
    Create();
    MakeReady();
    frame->Machine().Gate().SetState(MS_PRINTING, TXT_PRINTING);
    QToolButton* button = qobject_cast<QToolButton*>(frame->ToolBar(0)->widgetForAction(frame->Action(ID_JOG_LEFT)));
    ASSERT_NE(button, nullptr);
    emit button->pressed();
    emit button->released();
    EXPECT_TRUE(board->Calls().empty());
    EXPECT_EQ(frame->MachineState(), MS_PRINTING);
    EXPECT_EQ(frame->Jog().JogSource(), FrameJog::kSourceNone);
    EXPECT_EQ(frame->Jog().RunningJogId(), 0);
}

TEST_F(MainFrameCommandTableTest, ToolbarButtonHeldJogsAndReleaseElsewhereStopsIt) {
    Create();
    MakeReady();
    QToolBar* bar = frame->ToolBar(0);
    auto* right = qobject_cast<QToolButton*>(bar->widgetForAction(frame->Action(ID_JOG_RIGHT)));
    auto* up = qobject_cast<QToolButton*>(bar->widgetForAction(frame->Action(ID_JOG_UP)));
    ASSERT_TRUE(right && up);
    frame->show();
    const QPointF centre(right->width() / 2.0, right->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, right->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(right, &press);
    EXPECT_EQ(frame->MachineState(), MS_MOVING);
    EXPECT_EQ(frame->Jog().JogSource(), FrameJog::kSourceMouse);
    // An arrow key meanwhile starts nothing more and its release stops nothing.
    Key(frame->m_pStateView, QEvent::KeyPress, Qt::Key_Up);
    Key(frame->m_pStateView, QEvent::KeyRelease, Qt::Key_Up);
    // Released over the up button: the pressed button still gets the release.
    const QPointF over = right->mapFromGlobal(up->mapToGlobal(QPointF(2, 2)));
    QMouseEvent release(QEvent::MouseButtonRelease, over, up->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(right, &release);
    EXPECT_EQ(board->Calls(), (Calls{"3006 -1 -1 -1 -1 0", "3530 -1 -1 -1 -1 0"}));
    EXPECT_EQ(frame->MachineState(), MS_READY);
}

TEST_F(MainFrameCommandTableTest, JogFromTheFlashPositionReturnsThere) {
    Create();
    MakeReady();
    frame->Machine().Gate().SetState(MS_AT_FLASH_POS, TXT_FLASH);
    Key(frame->m_pStateView, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(frame->MachineState(), MS_FLASHING);
    Key(frame->m_pStateView, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(frame->MachineState(), MS_AT_FLASH_POS);
    EXPECT_EQ(frame->GetStateTextId(), TXT_FLASH);
    // The next jog from ready ends in ready.
    frame->Machine().Gate().SetState(MS_READY, TXT_READY);
    Key(frame->m_pStateView, QEvent::KeyPress, Qt::Key_Down);
    Key(frame->m_pStateView, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(frame->MachineState(), MS_READY);
}

TEST_F(MainFrameCommandTableTest, BoardJogKeysUseTheSameGate) {
    Create();
    MakeReady();
    board->Queue(4016);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_MOVING; }));
    board->Queue(4020);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }));
    EXPECT_TRUE(board->Calls().empty()) << "the board moves by itself";
}

// ---- carriage up ------------------------------------------------------------------------

TEST_F(MainFrameCommandTableTest, CarriageUpEditIsKeptInsideItsRange) {
    param->CarriageMmPerPulse = 0.01;
    Create();
    MakeReady();
    auto* edit = frame->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const struct {
        const char* text;
        const char* shown;
        const char* call;
    } cases[] = {{"5", "2.0mm", "motion 3243 200 32"}, {"abc", "abc", "motion 3243 0 32"},
                 {"1.2", "1.2", "motion 3243 120 32"}, {"-1", "0.0mm", "motion 3243 0 32"}};
    for (const auto& c : cases) {
        board->ClearCalls();
        edit->setText(c.text);
        frame->OnCarriageUp();
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(board->Calls(), Calls{c.call});
    }
}

// ---- language ---------------------------------------------------------------------------

QStringList MenuTexts(CMainFrame& frame) {
    QStringList texts;
    for (QAction* popup : frame.menuBar()->actions()) {
        texts << popup->text();
        for (QAction* item : popup->menu()->actions())
            if (!item->isSeparator()) texts << item->text();
    }
    return texts;
}

bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// The texts on screen that are still Chinese (the language items name
// themselves in both languages).
QStringList ChineseOnScreen(CMainFrame& frame) {
    // Panes made anew: the old ones go once the events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left;
    for (QAction* popup : frame.menuBar()->actions())
        for (QAction* item : popup->menu()->actions()) {
            const int id = item->data().toInt();
            if (id == ID_LANG_CHINESE || id == ID_LANG_ENGLISH || id == ID_LANG_TURKISH) continue;
            if (HasChinese(item->text())) left << item->text();
        }
    for (QAction* popup : frame.menuBar()->actions())
        if (HasChinese(popup->text())) left << popup->text();
    for (QCheckBox* box : frame.findChildren<QCheckBox*>())
        if (HasChinese(box->text())) left << box->text();
    for (int f = 0; f < frame.ShortcutBar()->FolderCount(); ++f)
        for (const QString& item : frame.ShortcutBar()->FolderItems(f))
            if (HasChinese(item)) left << item;
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        if (HasChinese(label->text())) left << label->text();
    return left;
}

TEST_F(MainFrameCommandTableTest, LanguageSwitchRelabelsTheWindowAndBack) {
    Create();
    const QStringList chinese = MenuTexts(*frame);
    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_ENGLISH));
    EXPECT_EQ(param->Language, 1);
    EXPECT_EQ(frame->menuBar()->actions()[0]->text(), "&File");
    EXPECT_EQ(frame->ToolbarCheckBox(ID_CHK_STATION1)->text(), "Station 1");
    EXPECT_EQ(ChineseOnScreen(*frame), QStringList()) << "untranslated captions";
    frame->ApplyCommandRules();
    EXPECT_TRUE(frame->Action(ID_LANG_ENGLISH)->isChecked());
    EXPECT_FALSE(frame->Action(ID_LANG_CHINESE)->isChecked());

    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_TURKISH));
    EXPECT_EQ(param->Language, 2);
    EXPECT_EQ(ChineseOnScreen(*frame), QStringList()) << "untranslated captions";
    EXPECT_NE(MenuTexts(*frame), chinese);

    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_CHINESE));
    EXPECT_EQ(param->Language, 0);
    EXPECT_EQ(MenuTexts(*frame), chinese);
    // Chinese again: nothing loaded, nothing to do.
    ASSERT_TRUE(frame->SwitchLanguage(2052));
    EXPECT_EQ(MenuTexts(*frame), chinese);
}

TEST_F(MainFrameCommandTableTest, LanguageSwitchKeepsTheTaskListsSizeOfAllCopies) {
    Create();
    Boxes boxes(platform::IDOK);
    const std::string path = home.Home() + "/job.prt";
    const RipFileHeader header = SmallHeader(4, 600, 900, 720);  // 7200 dots, 600 rows
    const std::vector<uint8_t> bytes = RipFile(header, [](int r, int, int b) { return static_cast<uint8_t>(r ^ b); });
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 1u);
    const TaskItem& task = *view.Tasks()[0];
    const auto cell = [&view](int column) { return view.Grid()->item(0, column)->text().toStdString(); };
    view.OnGridClick(1, TaskRows::ColVertCopies);
    view.Grid()->item(0, TaskRows::ColVertCopies)->setText("30");
    ASSERT_EQ(task.m_nVertCopies, 30);
    const std::string thirty = cell(TaskRows::ColSize);
    ASSERT_NE(thirty, TaskRows::SizeText(TaskRows::CopySizeMm(task, *param))) << "30 copies show more than one";

    for (const int language : {ID_LANG_ENGLISH, ID_LANG_TURKISH, ID_LANG_CHINESE}) {
        ASSERT_TRUE(frame->TriggerCommand(language));
        ASSERT_EQ(view.Tasks().size(), 1u);
        EXPECT_EQ(cell(TaskRows::ColSize), thirty) << language;
        EXPECT_EQ(cell(TaskRows::ColVertCopies), "30") << language;
        EXPECT_EQ(task.m_nVertCopies, 30) << language;
    }
    EXPECT_EQ(boxes.texts, Calls{});
}

TEST_F(MainFrameCommandTableTest, LanguageCommandsRemakeTheCalibrationWorkbench) {
    Create();
    int made = 0;
    frame->SetCalibrationWorkbenchMaker([&made] { ++made; });
    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_CHINESE));
    EXPECT_EQ(made, 1) << "the active language still remakes it";
    EXPECT_EQ(param->Language, 0);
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
        Boxes boxes(platform::IDOK);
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
        Boxes boxes(platform::IDCANCEL);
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
    Boxes boxes(platform::IDOK);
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
        Boxes boxes(platform::IDOK);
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
        Boxes boxes(platform::IDOK);
        frame->OnHelpTopics();
        ASSERT_EQ(boxes.texts.size(), 1u) << "no program opened the file";
        EXPECT_NE(boxes.texts[0].find(chinese), std::string::npos) << boxes.texts[0];
    }
    viewer = true;
    {
        Boxes boxes(platform::IDOK);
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
    Boxes boxes(platform::IDOK);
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
    Boxes boxes(platform::IDOK);
    QCheckBox* flatbed = frame->ToolbarCheckBox(ID_CHK_FLATBED);
    ASSERT_FALSE(flatbed->isEnabled()) << "the first model has no roller kit";
    QTableWidget* grid = frame->m_pTaskView->Grid();
    ASSERT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
    auto switchTo = [&](const QString& model) {
        bool switched = false;
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* sheet = qobject_cast<CSetupPropertySheet*>(QApplication::activeModalWidget());
            if (!sheet || seen) return;
            seen = true;
            auto* basic = sheet->findChild<CSystemSettingBasic*>();
            ASSERT_NE(basic, nullptr);
            QTableWidget* models = basic->MachineGrid();
            for (int r = 0; r < models->rowCount(); ++r)
                if (models->item(r, 1)->text() == model) models->selectRow(r);
            basic->OnSetPrinter();
            switched = param->CurrentPrinterName() == model.toStdString();
            sheet->PressOK();
            if (sheet->isVisible()) sheet->PressCancel();
        });
        poll.start(10);
        ASSERT_TRUE(frame->TriggerCommand(ID_SYSTEM_LOGIN));
        poll.stop();
        ASSERT_TRUE(seen);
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
    Boxes boxes(platform::IDOK);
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
    Boxes boxes(platform::IDOK);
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
