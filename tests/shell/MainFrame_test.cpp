// The main window offscreen on a fake board: what it builds, how the state
// reaches the status view from any thread, frame commands posted and sent by
// worker threads, alarm texts, shortcut bar clicks, the toolbar's option
// boxes, the About dialog, the timers, and closing refused and accepted.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStatusTipEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <thread>

#include "FakeBoardFrameTest.h"

#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "MachineTestSupport.h"
#include "config/CIniFile.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CMyCoolBar.h"
#include "shell/COutlookBar.h"
#include "shell/CStateView.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskView.h"
#include "shell/MainFrameCommandIds.h"

namespace {

using stelmar_test::ProcessEventsUntil;
using Calls = std::vector<std::string>;

// The string is loaded at the time of the call, so the result follows the language in use at that
// moment.
QString Str(int id) { return QString::fromStdString(platform::LoadStringRes(id)); }

// Message boxes answered as told, with the thread that asked.
class ThreadBoxes {
public:
    // Installs a handler for the lifetime of the object and keeps the one it replaces. The handler
    // captures this, so the object must stay where it is, and nested objects must end in reverse
    // order for the right handler to come back.
    explicit ThreadBoxes(int answer = platform::IDOK) {
        previous_ = platform::SetMessageBoxHandler(
            [this, answer](const std::string& text, const std::string&, unsigned) {
                // A box can be asked for on a worker thread while the test polls the texts, so
                // both lists are changed under the lock.
                std::lock_guard lock(mutex_);
                texts_.push_back(text);
                onUiThread_.push_back(platform::IsUiThread());
                return answer;
            });
    }
    // Puts the earlier handler back, so a box asked for later does not reach a dead object.
    ~ThreadBoxes() { platform::SetMessageBoxHandler(std::move(previous_)); }
    // Returns a copy made under the lock, so the caller can compare it while more boxes arrive.
    std::vector<std::string> Texts() {
        std::lock_guard lock(mutex_);
        return texts_;
    }
    std::vector<bool> OnUiThread() {
        std::lock_guard lock(mutex_);
        return onUiThread_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> texts_;
    // Filled together with texts_, so entry i tells whether box i was asked for on the user
    // interface thread.
    std::vector<bool> onUiThread_;
    platform::MessageBoxHandler previous_;
};

// Gives these tests a suite name of their own. The frame, the board, the parameters and the home
// folder used below come from the base fixture.
class MainFrameTest : public stelmar_test::FakeBoardFrameTest {};

// Checks the window as built from the fixture's parameters: menu titles, shortcuts, views, docking
// bars and the contents of the shortcut bar. Other tests rely on the orders fixed here, such as
// bar 0, bar 3 and menu 2.
TEST_F(MainFrameTest, BuildsMenusBarsAndViews) {
    Create();
    QStringList menus;
    for (QAction* a : frame->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"文件(&F)", "查看(&V)", "设置(&O)", "打印(&P)", "检查(&T)",
                                  "清洗(&W)", "系统(&S)"}));
    ASSERT_NE(frame->Action(ID_FLASH_SPRAY), nullptr);
    EXPECT_EQ(frame->Action(ID_FLASH_SPRAY)->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_TRUE(frame->Action(ID_PRINT_START)->shortcut().isEmpty())
        << "Ctrl+P belongs to the preview's print";
    EXPECT_FALSE(frame->Action(ID_TOOLBAR_SPARE)->isEnabled());
    // "About" and the product name, in the language in use.
    EXPECT_EQ(frame->Action(ID_APP_ABOUT)->text(), "关于 Stelmar");

    EXPECT_NE(frame->ToolBar(0), nullptr);
    EXPECT_NE(frame->ToolBar(1), nullptr);
    EXPECT_NE(frame->ToolbarCheckBox(ID_CHK_STATION1), nullptr);
    EXPECT_NE(frame->m_pStateView, nullptr);
    EXPECT_NE(frame->m_pTaskView, nullptr);
    EXPECT_EQ(frame->centralWidget(), frame->m_pPreviewView);
    std::vector<int> ids;
    for (CMyCoolBar* bar : frame->CoolBars()) ids.push_back(bar->Id());
    // Compared as an ordered list, because CoolBars() is indexed by position elsewhere.
    EXPECT_EQ(ids, (std::vector<int>{20001, 20002, 20003, 39, 37}));
    // PrintVer 3 (odd, not 5): three folders in the shortcut bar.
    EXPECT_EQ(frame->ShortcutBar()->FolderCount(), 3);
    // The items are compared through their string ids, so the check holds for wording changes;
    // what it fixes is which items there are and their order.
    EXPECT_EQ(frame->ShortcutBar()->FolderItems(0),
              (QStringList{Str(142), Str(143), Str(144), Str(175), Str(176)}));
    EXPECT_EQ(frame->ShortcutBar()->FolderItems(1),
              (QStringList{Str(149), Str(152), Str(219), Str(150), Str(220)}))
        << "the bidirectional and angle tests only without board communication";
}

TEST_F(MainFrameTest, EnglishModuleLabelsTheWindow) {
    // The module is loaded before Create so that the captions are already English while the window
    // is being built, without a switch at run time.
    platform::qt::LanguageModule english;
    ASSERT_TRUE(english.Load(home.Home() + "/StResEng_x64.qm"));
    Create();
    EXPECT_EQ(frame->menuBar()->actions()[0]->text(), "&File");
    EXPECT_EQ(frame->Action(ID_FLASH_SPRAY)->text(), "F&lash...");
    MakeReady();
    // The state text reaches the view through the event loop, so it is waited for rather than read
    // at once.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->m_pStateView->StateText() == "Ready"; }));
    EXPECT_EQ(frame->ToolbarCheckBox(ID_CHK_STATION1)->text(), "Station 1");
    QStringList captions;
    for (CMyCoolBar* bar : frame->CoolBars()) captions << bar->windowTitle();
    EXPECT_EQ(captions,
              (QStringList{"Values", "Control", "Print setup", "Task list", "Shortcuts"}));
}

// The docking bars carry captions an operator can read (the English ones
// are checked with the English module above).
TEST_F(MainFrameTest, DockingBarsAreCaptionedForTheOperator) {
    Create();
    QStringList captions;
    for (CMyCoolBar* bar : frame->CoolBars()) captions << bar->windowTitle();
    // The captions follow the order of CoolBars(), so a swapped pair fails as well as a wrong
    // word.
    EXPECT_EQ(captions, (QStringList{"数值", "控制", "打印设置", "任务列表", "快捷栏"}));
}

// Every button of both toolbars, the shortcut bar's items, the bars and the
// window carry a picture; the buttons keep a short caption under it.
TEST_F(MainFrameTest, ButtonsBarsAndWindowHavePictures) {
    Create();
    EXPECT_FALSE(frame->windowIcon().isNull());
    for (int t = 0; t < 2; ++t) {
        for (QAction* action : frame->ToolBar(t)->actions()) {
            const int id = action->data().toInt();
            // An action without command data gives 0, which is how embedded widgets that have no
            // picture are passed over, along with the spare button.
            if (action->isSeparator() || id == 0 || id == ID_TOOLBAR_SPARE) continue;
            EXPECT_FALSE(action->icon().isNull()) << "toolbar " << t << " command " << id;
            // In menus the ampersand marks the shortcut letter; under a toolbar picture it would
            // be shown as a stray character.
            EXPECT_FALSE(action->iconText().contains('&')) << action->iconText().toStdString();
        }
    }
    EXPECT_EQ(frame->Action(ID_PRINT_START)->iconText(), "打印");
    for (CMyCoolBar* bar : frame->CoolBars()) EXPECT_FALSE(bar->windowIcon().isNull());
    auto* shortcut = frame->findChild<COutlookBar*>();
    ASSERT_NE(shortcut, nullptr);
    const auto buttons = shortcut->findChildren<QToolButton*>();
    // Without this the loop below would pass on an empty shortcut bar.
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* button : buttons)
        EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
}

// At 1600 pixels every control of both toolbars is on screen, none behind
// the overflow chevron, in every language; at 1366 the print controls are.
TEST_F(MainFrameTest, ToolbarControlsShowWithoutOverflow) {
    for (const char* module : {"", "StResEng_x64.qm", "StResTur_x64.qm"}) {
        SCOPED_TRACE(module);
        // The module lives for one turn of the loop, so each language is loaded on its own.
        platform::qt::LanguageModule language;
        if (*module) {
            ASSERT_TRUE(language.Load(home.Home() + "/" + module));
        }
        // The window of the turn before has to go before the process state is reset and a new one
        // is built; on the first turn there is none and the reset does nothing.
        frame.reset();
        ResetProcessState();
        Create();
        for (const int width : {1600, 1366}) {
            frame->resize(width, 740);
            frame->show();
            // The toolbars hide what does not fit during layout, which runs with the events after
            // the resize.
            QApplication::processEvents();
            for (int t = 0; t < 2; ++t) {
                QToolBar* bar = frame->ToolBar(t);
                for (QAction* action : bar->actions()) {
                    if (action->isSeparator() || !action->isVisible()) continue;
                    const int id = action->data().toInt();
                    const bool printControl = id == ID_PRINT_START || id == ID_PRINT_PAUSE ||
                                              id == ID_PRINT_CONTINUE || id == ID_PRINT_CANCEL ||
                                              id == ID_PRINT_RESET;
                    // At the narrower width other controls may fall behind the chevron, so just
                    // the five print commands are still required to be visible.
                    if (width != 1600 && !printControl) continue;
                    QWidget* shown = bar->widgetForAction(action);
                    ASSERT_NE(shown, nullptr);
                    EXPECT_TRUE(shown->isVisible())
                        << "toolbar " << t << " command " << id << " hidden at " << width;
                }
                if (width == 1600) {
                    // This is the object name Qt gives the overflow button of a toolbar. The
                    // button may be absent or merely hidden; either means that nothing overflowed.
                    auto* chevron = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
                    EXPECT_TRUE(!chevron || !chevron->isVisible()) << "toolbar " << t;
                }
            }
        }
        // A caption of several words takes two lines; its tip one.
        const QString help = frame->Action(ID_HELP_TOPICS)->iconText();
        // Captions of a single word are passed over. One with a space or a break must hold a line
        // break for the button, while the tip of the same action must stay on one line.
        if (help.contains(' ') || help.contains('\n')) {
            EXPECT_TRUE(help.contains('\n')) << help.toStdString();
            EXPECT_FALSE(frame->Action(ID_HELP_TOPICS)->toolTip().contains('\n'));
        }
    }
}

// The whole window, bars and panes included, fits a 1366x768 screen with
// room for the window manager's title bar.
TEST_F(MainFrameTest, FitsA1366By768Screen) {
    Create();
    frame->show();
    // The larger of the layout's own minimum and an explicitly set one, taken for width and height
    // separately, since either can keep the window from shrinking.
    const QSize least = frame->minimumSizeHint().expandedTo(frame->minimumSize());
    EXPECT_LE(least.width(), 1366);
    // The title bar is given 40 pixels, which leaves 728 for the window.
    EXPECT_LE(least.height(), 768 - 40) << "the window would be " << least.height() << " high";
}

// The menus are fitted while the window is built, so the four parameters are set before Create.
// With these values two entries remain in the settings menu.
TEST_F(MainFrameTest, MenuItemsThatDoNotFitTheModelAreRemoved) {
    param->PrintVer = 4;
    param->UVLampCtrl = 0;
    param->HeadHoleNo = 382;
    param->CarriageIfInstall = 0;
    Create();
    QStringList settings;
    // Index 2 is the settings menu in the order that BuildsMenusBarsAndViews fixes.
    for (QAction* a : frame->menuBar()->actions()[2]->menu()->actions()) settings << a->text();
    EXPECT_EQ(settings, (QStringList{"系统设置(&R)", "Xaar382喷头控制(&X)"}));
}

// The state may change on the status thread or on a worker, but the views may be touched on the
// user interface thread alone. The text therefore arrives through the event loop, and the test
// waits for it after each change.
TEST_F(MainFrameTest, StateTextReachesTheStatusViewFromAnyThread) {
    Create();
    // The reset commands are sent by the status thread, so the log is polled until both are there.
    ASSERT_TRUE(ProcessEventsUntil([&] { return board->Calls().size() >= 2; }));
    EXPECT_EQ(frame->MachineState(), MS_CONNECTING);
    EXPECT_EQ(board->Calls(), (Calls{"pipe reset", "3000 -1 -1 -1 -1 0"}))
        << "the status thread's connect phase resets the board";
    MakeReady();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->m_pStateView->StateText() == Str(193); }));
    EXPECT_EQ(frame->m_pStateView->CurrentTextId(), TXT_READY);

    // The operation is entered off the user interface thread. Joining first makes sure the state
    // has changed, so the wait below covers only the way of the text to the view.
    std::thread worker([&] { frame->TryEnterOperation(OP_PRINT); });
    worker.join();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->m_pStateView->StateText() == Str(198); }));
    EXPECT_EQ(frame->StateField()->text(), Str(198));

    // A refused op shows its text for a moment.
    EXPECT_FALSE(frame->TryEnterOperation(OP_FLASH));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return frame->m_pStateView->TransientText() == Str(200); }));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return frame->m_pStateView->TransientText().isEmpty(); }, 3000));
}

// A permanent field holds the machine state, apart from the message area that prompts overwrite.
TEST_F(MainFrameTest, MachineStateStaysInTheStatusBarWhileAMenuPromptShows) {
    Create();
    frame->show();
    MakeReady();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->StateField()->text() == Str(193); }));
    // Hovering a menu item shows its prompt in the status bar, and leaving
    // it clears the prompt: neither may take the machine state along.
    for (const QString& prompt : {QString("打开文件"), QString()}) {
        QStatusTipEvent tip(prompt);
        // The main window turns a status tip event into a status bar message, and an empty tip
        // clears it, just as the pointer entering and leaving a menu item would.
        QApplication::sendEvent(frame.get(), &tip);
        EXPECT_EQ(frame->statusBar()->currentMessage(), prompt);
        EXPECT_EQ(frame->StateField()->text(), Str(193));
        EXPECT_TRUE(frame->StateField()->isVisible());
    }
    frame->TryEnterOperation(OP_FLASH);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->StateField()->text() != Str(193); }));
    // Compared with the frame's own text id, so the field has to follow whichever state the flash
    // has led to.
    EXPECT_EQ(frame->StateField()->text(), Str(frame->GetStateTextId()));
}

TEST_F(MainFrameTest, ViewMenuShowsAndHidesTheBars) {
    Create();
    frame->show();
    // More than one bar shares this id, and ControlBar must hand back the first.
    EXPECT_EQ(frame->ControlBar(ID_VIEW_LEFT_BAR), frame->CoolBars()[0])
        << "the first bar of the id: the first print-setup bar";
    EXPECT_EQ(frame->ControlBar(ID_VIEW_STATUS_BAR), frame->CoolBars()[3])
        << "the bar of the status and task list views";
    // Each View command paired with the widget it has to hide and show again.
    const std::pair<int, QWidget*> items[] = {
        {ID_VIEW_TOOLBAR, frame->ToolBar(0)},
        {ID_VIEW_LEFT_BAR, frame->CoolBars()[0]},
        {ID_VIEW_STATUS_BAR, frame->CoolBars()[3]},
    };
    for (const auto& [id, bar] : items) {
        SCOPED_TRACE(id);
        QAction* item = frame->Action(id);
        // Both must hold first: trigger() does nothing on a disabled action, and an action that
        // cannot be checked has no mark to compare.
        ASSERT_TRUE(item->isEnabled());
        ASSERT_TRUE(item->isCheckable());
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        // isHidden tells whether the bar itself was hidden, unlike isVisible, which also depends
        // on the windows around it.
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(item->isChecked());
    }
}

TEST_F(MainFrameTest, EveryBarTheUserCanCloseComesBackFromTheViewMenu) {
    Create();
    frame->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->isVisible(); }));
    // No bar menu of the toolkit's own: the View menu is the way back.
    EXPECT_EQ(frame->createPopupMenu(), nullptr);
    int closable = 0;
    for (CMyCoolBar* bar : frame->CoolBars()) {
        // Bars that are hidden already or have no close button need no way back and are left out.
        if (bar->isHidden() || !(bar->features() & QDockWidget::DockWidgetClosable)) continue;
        SCOPED_TRACE(bar->Id());
        ++closable;
        ASSERT_TRUE(bar->close()) << "as its close button does";
        QAction* item = frame->Action(bar->WindowId());
        ASSERT_NE(item, nullptr);
        // Closing the bar from its own side must also clear the mark in the menu. Otherwise the
        // trigger below would hide the bar once more instead of bringing it back.
        ASSERT_TRUE(ProcessEventsUntil([&] { return !item->isChecked(); }));
        item->trigger();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(item->isChecked());
    }
    // The count keeps the loop from passing with every bar skipped.
    EXPECT_EQ(closable, 2) << "the first print-setup bar and the views' bar";
}

// Follows a flash there and back. The command sets the running state at once, while the arrival
// states wait for the board: 3555 leads to the flash position and 4007, after the return command,
// to ready.
TEST_F(MainFrameTest, FlashButtonSendsTheFlashAndTheBoardBringsItBack) {
    Create();
    MakeReady();
    board->ClearCalls();
    frame->Action(ID_FLASH_SPRAY)->trigger();
    // Just the last call is compared, so commands sent ahead of the flash do not matter here.
    EXPECT_EQ(board->Calls().back(), "3008 -1 -1 -1 -1 0");
    EXPECT_EQ(frame->MachineState(), MS_FLASHING);
    board->Queue(3555);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; }));
    frame->Action(ID_CLEAN_RETURN)->trigger();
    EXPECT_EQ(board->Calls().back(), "3017 -1 -1 -1 -1 0");
    board->Queue(4007);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }));
}

TEST_F(MainFrameTest, AlarmPostedByTheStatusThreadIsShownOnTheUserInterfaceThread) {
    param->AlarmWasteTankSensorSW = 1;
    // Placed before Create, so the handler is in force before the status thread can raise
    // anything.
    ThreadBoxes boxes;
    Create();
    MakeReady();
    // Two alarm bytes are set in one reply, yet the list below allows a single box, with text
    // 4189.
    board->Queue(2003, [](DeviceReplyBlock& r) {
        r.alarmBits1[1] = 2;
        r.alarmBits1[2] = 4;
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return !boxes.Texts().empty(); }));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{platform::LoadStringRes(4189)}));
    // The alarm is noticed on the status thread, but the box must be asked for on the user
    // interface thread.
    EXPECT_EQ(boxes.OnUiThread(), (std::vector<bool>{true}));
}

// Some codes take their text from the string table, others have a fixed one, and 1458 must show no
// box. The collision alarm is a question, so it is tested apart with Yes as the answer.
TEST_F(MainFrameTest, AlarmTexts) {
    Create();
    const struct {
        int code;
        std::string text;
    } cases[] = {
        {1453, platform::LoadStringRes(4188)},
        {1454, platform::LoadStringRes(4189)},
        {1463, "ECP板超时！"},
        {1464, "X电机伺服报警！"},
        {1458, ""},
    };
    for (const auto& c : cases) {
        // A new recorder for each code, so the texts can be compared as a complete list.
        ThreadBoxes boxes;
        frame->ShowAlarm(c.code);
        EXPECT_EQ(boxes.Texts(),
                  c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text})
            << c.code;
    }
    // The collision question resets on Yes.
    MakeReady();
    board->ClearCalls();
    ThreadBoxes yes(platform::IDYES);
    frame->OnFrameCommand(FRAMECMD_ALARM, ALARM_X_COLLISION);
    EXPECT_EQ(yes.Texts(), (std::vector<std::string>{platform::LoadStringRes(4192)}));
    // Yes leads to the same reset pair that the connect phase sends: the pipe first, then 3000.
    EXPECT_EQ(board->Calls(), (Calls{"pipe reset", "3000 -1 -1 -1 -1 0"}));
}

TEST_F(MainFrameTest, FrameCommandsSentByAWorkerRunOnTheUserInterfaceThread) {
    Create();
    MakeReady();
    board->ClearCalls();
    // Starts at -2 as the mark for no answer yet; the command itself is expected to return 0. It
    // is atomic because the worker writes it while this thread polls.
    std::atomic<int> result{-2};
    std::thread worker([&] { result = frame->SendFrameCommand(FRAMECMD_QUERY_INK, 0); });
    // The command runs in this thread's event loop while the worker waits for its result. Joining
    // before the events have run would leave both threads waiting for each other.
    ASSERT_TRUE(ProcessEventsUntil([&] { return result != -2; }));
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(board->Calls(), (Calls{"3567 255 -1 -1 -1 0"}));

    // Ink levels go to the document: the ones of the answers the status
    // thread noted before it posted the command, though its block holds
    // other values by the time the command runs.
    DeviceReplyBlock block{};
    block.inkBlock1349[0] = 42;
    frame->Machine().NoteQueryAnswer(MSG_MAIN_TANK_LEVELS, block);
    block.inkBlock1351[7] = 255;
    frame->Machine().NoteQueryAnswer(MSG_SUB_TANK_LEVELS, block);
    // The block is wiped between noting the answers and running the commands, so 42 and 255 can
    // reach the document only if the values were copied when noted.
    block = DeviceReplyBlock{};
    frame->OnFrameCommand(FRAMECMD_INK_LEVELS, 0);
    frame->OnFrameCommand(FRAMECMD_INK_LEVELS2, 0);
    EXPECT_EQ(frame->GetActiveDocument()->MainTankInkLevels()[0], 42);
    EXPECT_EQ(frame->GetActiveDocument()->SubTankInkLevels()[7], 255);

    // Height detection only when ready.
    board->ClearCalls();
    // The gate is closed to detection while cleaning, and the refused command must send nothing.
    frame->Machine().Gate().SetState(MS_CLEANING, TXT_CLEANING);
    frame->OnFrameCommand(FRAMECMD_DETECT, 0);
    EXPECT_TRUE(board->Calls().empty());
}

// One print command has two meanings. While a loop print waits it just sets the go event;
// otherwise it applies the station of a noted start key and begins a print.
TEST_F(MainFrameTest, PrintCommandReleasesAWaitingLoopPrintOnly) {
    Create();
    MakeReady();
    ThreadBoxes boxes;
    param->MultiOriginIndex = 1;
    g_bLoopPrintRunning = 1;
    frame->OnFrameCommand(FRAMECMD_PRINT, 0);
    // TryWait returns at once and is true only if the event was set.
    EXPECT_TRUE(g_evtLoopPrintGo.TryWait());
    EXPECT_EQ(param->MultiOriginIndex, 1) << "no station change";

    // Otherwise a board start key's press selects the station it names
    // first, then the print starts: with no task in the list it asks for one.
    g_bLoopPrintRunning = 0;
    DeviceReplyBlock key{};
    // The flag and MultiOriginIndex count stations alike, from 0: flag 0 is station 1 and index 0,
    // flag 1 is station 2 and index 1.
    key.printRequestFlag = 0;  // station 1
    frame->Machine().NoteQueryAnswer(MSG_START_KEY, key);
    frame->OnFrameCommand(FRAMECMD_PRINT, 0);
    EXPECT_EQ(param->MultiOriginIndex, 0);
    EXPECT_TRUE(frame->ToolbarCheckBox(ID_CHK_STATION1)->isChecked());
    EXPECT_FALSE(frame->ToolbarCheckBox(ID_CHK_STATION2)->isChecked());
    // Text 204 shows that the print got past the station choice and stopped at the empty task
    // list.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{platform::LoadStringRes(204)});
}

// The station a start key named belongs to its own press: a print that no
// press started (the hot folder's, sent with its task), or a second
// command after the press was taken, leaves the station the operator chose,
// station 2 included; before any press nothing names one.
TEST_F(MainFrameTest, OnlyAStartKeysPressSelectsTheStationItNamed) {
    // The noted press acts like a token. A sent print leaves it in place, the next command through
    // OnFrameCommand uses it up, and a further one finds nothing.
    Create();
    MakeReady();
    ThreadBoxes boxes;
    param->MultiOriginIndex = 1;
    frame->OnFrameCommand(FRAMECMD_PRINT, 0);
    EXPECT_EQ(param->MultiOriginIndex, 1) << "no press came: the operator's station 2 stays";

    DeviceReplyBlock key{};
    key.printRequestFlag = 0;  // the press names station 1
    frame->Machine().NoteQueryAnswer(MSG_START_KEY, key);
    // The press has been noted by now but must survive this call, since the next line expects it
    // still to select station 1.
    frame->SendFrameCommand(FRAMECMD_PRINT, 0);
    EXPECT_EQ(param->MultiOriginIndex, 1) << "a sent print (the hot folder's) is no press of the key";
    frame->OnFrameCommand(FRAMECMD_PRINT, 0);
    EXPECT_EQ(param->MultiOriginIndex, 0) << "the press's own print";
    // Sets the operator's choice back to station 2, so a press used twice would show as index 0.
    param->MultiOriginIndex = 1;
    frame->OnFrameCommand(FRAMECMD_PRINT, 0);
    EXPECT_EQ(param->MultiOriginIndex, 1) << "the press was taken by its print";

    key.printRequestFlag = 1;  // station 2
    frame->Machine().NoteQueryAnswer(MSG_START_KEY, key);
    param->MultiOriginIndex = 0;
    frame->OnFrameCommand(FRAMECMD_PRINT, 0);
    EXPECT_EQ(param->MultiOriginIndex, 1);
}

// A click passes the folder and item index on to the frame, which remembers the folder and runs
// the command behind the item.
TEST_F(MainFrameTest, ShortcutBarClicks) {
    param->Intercommunication = 1;
    Create();
    MakeReady();
    // The pause item is meant for a running print, and the test gets there without starting one.
    frame->Machine().Gate().SetState(MS_PRINTING, TXT_PRINTING);
    frame->ShortcutBar()->ClickItem(0, 3);  // pause
    EXPECT_EQ(frame->m_nShortcutFolder, 0);
    EXPECT_EQ(frame->MachineState(), MS_PAUSE_REQUESTED);

    board->ClearCalls();
    frame->ShortcutBar()->ClickItem(2, 0);  // front beam up
    EXPECT_EQ(frame->m_nShortcutFolder, 2);
    frame->ShortcutBar()->ClickItem(2, 1);  // and down
    EXPECT_EQ(board->Calls(), (Calls{"3058 -1 -1 -1 -1 0", "3059 -1 -1 -1 -1 0"}));
    EXPECT_EQ(frame->OnShortcutNotify(3, 0), 1);
}

TEST_F(MainFrameTest, TestFolderComparesTheItemTexts) {
    param->Intercommunication = 0;
    Create();
    ThreadBoxes boxes;
    // The contents of this folder depend on board communication, so the two tests are found by
    // their text rather than by a fixed index.
    const QStringList items = frame->ShortcutBar()->FolderItems(1);
    frame->ShortcutBar()->ClickItem(1, static_cast<int>(items.indexOf(Str(151))));
    frame->ShortcutBar()->ClickItem(1, static_cast<int>(items.indexOf(Str(222))));
    // An index past the end of the folder must do nothing; it adds no third box below.
    frame->ShortcutBar()->ClickItem(1, 99);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"双向", "角度"}));
}

// Ticking a box writes its parameter at once, clears the box it excludes and saves the model file.
// The roll box does more: it also changes the printer version and the origin and sends commands.
TEST_F(MainFrameTest, OptionBoxesWriteTheStore) {
    param->AutoFlash = 0;
    param->AutoMoisturize = 0;
    param->MoisturizeIfInstall = 1;
    param->RollerFlatIfInstall = 1;
    param->RollerFlatMode = 0;
    param->RollerFlat_RollerYPos = 88.9;
    param->RollerFlat_RollerOriginPosX = 12.5;
    Create();
    MakeReady();
    QCheckBox* flash = frame->ToolbarCheckBox(ID_CHK_AUTO_FLASH);
    QCheckBox* moist = frame->ToolbarCheckBox(ID_CHK_AUTO_MOISTURIZE);
    moist->click();
    EXPECT_EQ(param->AutoMoisturize, 1);
    // Automatic flashing and moisturizing exclude each other, so this click has to untick the
    // other box and clear its parameter too.
    flash->click();
    EXPECT_TRUE(flash->isChecked());
    EXPECT_FALSE(moist->isChecked());
    EXPECT_EQ(param->AutoFlash, 1);
    EXPECT_EQ(param->AutoMoisturize, 0);

    board->ClearCalls();
    frame->ToolbarCheckBox(ID_CHK_ROLL)->click();
    EXPECT_EQ(param->PrintVer, 4);
    EXPECT_EQ(param->RollerFlatMode, 1);
    // The origin is taken from RollerFlat_RollerOriginPosX, which was set to 12.5 above.
    EXPECT_DOUBLE_EQ(param->OriginPos, 12.5);
    EXPECT_FALSE(frame->ToolbarCheckBox(ID_CHK_FLATBED)->isChecked());
    // The roller position travels as a whole number with the fraction cut off, so 88.9 is sent as
    // 88 rather than 89.
    EXPECT_EQ(board->Calls(), (Calls{"3541 -1 -1 -1 -1 0", "3073 88 -1 -1 -1 0"}));

    frame->ToolbarCheckBox(ID_CHK_STATION2)->click();
    // A fresh reader on the model file sees what is on disk, not what the parameter object holds.
    // The default of -1 makes a missing key fail the check.
    CIniFile model(param->ModelFileName());
    const std::string printer = param->CurrentPrinterName();
    EXPECT_EQ(model.GetInt(printer, "MultiOriginIndex", -1), 1) << "saved at once";
    EXPECT_EQ(model.GetInt(printer, "AutoFlash", -1), 1);
}

TEST_F(MainFrameTest, PrintTimeCountsWhileThePrintingTextShows) {
    Create();
    MakeReady();
    frame->Machine().Gate().SetState(MS_PRINTING, TXT_PRINTING);
    // The counter is polled up to a small threshold instead of a fixed time, so a slow machine
    // takes longer but does not fail.
    ASSERT_TRUE(ProcessEventsUntil([] { return g_printSeconds >= 0.6; }));
    frame->Machine().Gate().SetState(MS_READY, TXT_READY);
    // Leaving the printing text sets the counter back to zero outright, which makes the exact
    // comparison valid.
    ASSERT_TRUE(ProcessEventsUntil([] { return g_printSeconds == 0.0; }));
}

TEST_F(MainFrameTest, CloseIsRefusedWhileAnOperationRuns) {
    ThreadBoxes boxes;
    Create();
    MakeReady();
    for (uint8_t state : {MS_PRINTING, MS_AT_FLASH_POS, MS_PAUSED}) {
        // The text id is that of printing in all three states, so the differing refusal at the
        // flash position must come from the state itself.
        frame->Machine().Gate().SetState(state, TXT_PRINTING);
        EXPECT_FALSE(frame->close());
        // A refused close must leave the machine side running, because the operation still needs
        // the status thread and the board.
        EXPECT_TRUE(frame->Machine().StatusThreadStarted());
    }
    // At the flash position the refusal says how to leave it; a print, how to end it.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{CMainFrame::kCloseRefusedPrinting,
                                                       CMainFrame::CloseRefusalText(MS_AT_FLASH_POS).toStdString(),
                                                       CMainFrame::kCloseRefusedPrinting}));
    EXPECT_NE(boxes.Texts()[1], CMainFrame::kCloseRefusedPrinting);
    EXPECT_EQ(frame->Device(), board);
}

// Every state that holds the close back says what takes the machine out of
// it, by the command the state takes (Cancel, Return, or Reset where only
// Reset is left), in every language, never the bare "finish it first".
TEST_F(MainFrameTest, EveryRefusedCloseSaysWhatToDoInEveryLanguage) {
    // Walks through the states in three languages. For each one that refuses, the box text must
    // equal CloseRefusalText and contain the word for the command that leads out of it.
    Create();
    MakeReady();
    const std::vector<uint8_t> closeable = {MS_OFFLINE, MS_CONNECTING, MS_READY, MS_MOISTURIZE_REQUESTED,
                                            MS_MOISTURIZING};
    // What to look for in one language: the words for the three ways out, and the bare sentence
    // that must not appear by itself.
    struct Words {
        int language;
        const char* cancel;
        const char* flashReturn;
        const char* reset;
        const char* bare;
    };
    const Words languages[] = {
        {ID_LANG_CHINESE, "取消", "返回", "复位", "请先结束当前工作任务再退出本程序"},
        {ID_LANG_ENGLISH, "Cancel", "Return", "Reset", "Please close current operation !"},
        {ID_LANG_TURKISH, "İptal", "Geri dön", "Sıfırla", "Lütfen önce geçerli işlemi bitirin!"},
    };
    int refused = 0;
    for (const Words& words : languages) {
        ASSERT_TRUE(frame->TriggerCommand(words.language));
        for (int s = 0; s < kMachineStateCount; ++s) {
            const auto state = static_cast<uint8_t>(s);
            // The gate's own table decides which way out is expected, so a change of the allowed
            // operations changes the word demanded below.
            const std::vector<uint8_t> ops = frame->Machine().Gate().AllowedOps(state);
            // The states no road enters take not even Reset.
            if (ops.empty() || std::count(closeable.begin(), closeable.end(), state)) continue;
            // Built anew for each state, so exactly one box per close can be demanded.
            ThreadBoxes boxes;
            frame->Machine().Gate().SetState(state, TXT_PRINTING);
            EXPECT_FALSE(frame->close()) << int(state);
            ASSERT_EQ(boxes.Texts().size(), 1u) << int(state);
            const QString text = QString::fromStdString(boxes.Texts()[0]);
            ++refused;
            EXPECT_EQ(text, CMainFrame::CloseRefusalText(state)) << int(state);
            EXPECT_NE(text, QString::fromUtf8(words.bare)) << int(state);
            const auto takes = [&](uint8_t op) { return std::count(ops.begin(), ops.end(), op) > 0; };
            // Cancel goes before Return, and Reset is what remains. A state that takes both Cancel
            // and Reset must therefore name Cancel.
            const char* way = takes(OP_CANCEL)         ? words.cancel
                              : takes(OP_FLASH_RETURN) ? words.flashReturn
                                                       : words.reset;
            EXPECT_TRUE(text.contains(QString::fromUtf8(way)))
                << "state " << int(state) << " names no " << way << ": " << text.toStdString();
        }
    }
    // At least 60 refusals over three languages, 20 for each on average, so the loop cannot pass
    // by skipping nearly everything.
    EXPECT_GE(refused, 3 * 20);
    // Puts the window back into a state that allows closing and into its first language before the
    // fixture takes it down.
    frame->Machine().Gate().SetState(MS_READY, TXT_READY);
    ASSERT_TRUE(frame->TriggerCommand(ID_LANG_CHINESE));
    EXPECT_EQ(frame->Device(), board);
}

// An accepted close ends the status thread, resets and releases the board in that order, and tells
// the hot folder to quit. Moisturizing does not hold it back.
TEST_F(MainFrameTest, CloseStopsTheThreadAndReleasesTheBoard) {
    for (uint8_t state : {MS_READY, MS_MOISTURIZING}) {
        SCOPED_TRACE(int(state));
        Create();
        MakeReady();
        // The board is destroyed by the close, so its last calls are kept in a log that the test
        // shares and that outlives it.
        auto log = std::make_shared<std::vector<std::string>>();
        board->sharedLog = log;
        frame->Machine().Gate().SetState(state, TXT_READY);
        EXPECT_TRUE(frame->close());
        EXPECT_FALSE(frame->Machine().StatusThreadStarted());
        EXPECT_EQ(frame->Device(), nullptr) << "the board object is gone";
        EXPECT_EQ(*log, (Calls{"reset device", "release device"}));
        EXPECT_EQ(g_bHotFolderQuit, 1);
        // The second state needs a new window, so the frame goes first and the process state is
        // reset after it.
        frame.reset();
        ResetProcessState();
        // The parameter object is fetched again after the reset, and the values the tests run with
        // are set once more.
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->Intercommunication = 1;
        param->PowerOnFlash = 0;
        param->IfQueryMainTankInkLevel = 0;
        param->IfQuerySystemAlarm = 0;
    }
}

// With Intercommunication off no status thread is started, and closing neither sends a command nor
// lets go of the board object.
TEST_F(MainFrameTest, WithoutBoardCommunicationCloseLeavesTheBoardAlone) {
    param->Intercommunication = 0;
    Create();
    EXPECT_FALSE(frame->Machine().StatusThreadStarted());
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(frame->Device(), board) << "kept without board communication";
    EXPECT_TRUE(board->Calls().empty());
}

// Offline debug mode also runs without the status thread, but here the close does release the
// board, unlike the case without communication.
TEST_F(MainFrameTest, OfflineDebugModeRunsNoStatusThreadAndStillReleasesTheBoard) {
    param->OfflineDebugMode = 1;
    Create();
    EXPECT_FALSE(frame->Machine().StatusThreadStarted());
    EXPECT_EQ(frame->MachineState(), MS_OFFLINE);
    EXPECT_TRUE(frame->TryEnterOperation(OP_PRINT)) << "offline debug mode prints without board";
    // The print entered above would hold the close back, so the state is set to offline again.
    frame->Machine().Gate().SetState(MS_OFFLINE, TXT_OFFLINE);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(frame->Device(), nullptr);
}

TEST_F(MainFrameTest, AboutDialogShowsTheBoardsFirmware) {
    param->OutputInterface = "UV_PCIE_V3";
    param->OutputCardNum = 1;
    param->MoveCardNum = 1;
    Create();
    MakeReady();
    // Every board but the key board answers.
    board->OnCommand([](int code, const std::vector<int>& v) {
        // The first argument of 2900 tells which board is asked. Address 112 gets no reply, which
        // leaves its line empty between ISB and EPC in the text below.
        if (code == 2900 && v[0] != 112) ReplyWait::Post(MSG_VERSION, g_deviceReply);
    });
    CAboutDlg dialog(frame.get());
    // Stands in for the bytes of the version reply. 2, 5 and 1 become V2.05b: the major number,
    // the minor one padded to two digits, and the letter shown for 1.
    dialog.SetReplyReader([] { return std::array<uint8_t, 3>{2, 5, 1}; });
    // Called directly, so the dialog collects its texts without being shown or run modally.
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), "关于 Stelmar");
    EXPECT_EQ(dialog.ProgramName(), "Stelmar 应用程序");
    EXPECT_TRUE(dialog.VersionText().endsWith("_x64"));
    EXPECT_EQ(dialog.FirmwareText(),
              "MB_ROUTER:V2.05b\nMB_FIRE:V2.05b\nCB:V2.05b\nMCB:V2.05b\nISB:V2.05b\n\nEPC:V2.05b");
}

}  // namespace
