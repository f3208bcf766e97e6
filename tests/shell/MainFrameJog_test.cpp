// The main window's jog by keys and toolbar buttons, and the carriage-up
// edit, offscreen on a fake board.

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

// ---- jog ------------------------------------------------------------------------------

void Key(QWidget* to, QEvent::Type type, int key, bool repeat = false) {
    // The event carries no text and no modifiers, and the last argument sets Qt's auto-repeat
    // flag, which is what tells a held key from a new press. sendEvent delivers it before
    // returning, so a caller can check the machine state on the next line without running the
    // event loop.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(to, &event);
}

// One hold must give one start and one stop on the board, whatever else arrives in between. The
// test mixes in repeats, a second delivery of the same key and the release of a foreign key, then
// compares the whole call log.
TEST_F(MainFrameCommandTableTest, HeldArrowKeyJogsOnceAndStopsOnce) {
    Create();
    MakeReady();
    QWidget* focus = frame->m_pStateView;
    Key(focus, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(frame->MachineState(), MS_MOVING);
    // Held: the window system repeats the key.
    for (int i = 0; i < 3; ++i) {
        // A repeat comes as a release followed by a press, both flagged as auto-repeat. If the
        // flagged release counted as real, 3531 would be sent in the first turn of this loop and
        // the press after it would start a second jog.
        Key(focus, QEvent::KeyRelease, Qt::Key_Up, true);
        Key(focus, QEvent::KeyPress, Qt::Key_Up, true);
    }
    // The same key delivered again by another road.
    frame->Jog().OnKeyDown(FrameJog::kKeyUp);
    // Another arrow's release leaves the jog running.
    Key(focus, QEvent::KeyRelease, Qt::Key_Left);
    // The running jog is known by its command id, so a release of Left does not match the Up jog
    // and is dropped.
    EXPECT_EQ(frame->Jog().RunningJogId(), ID_JOG_UP);
    Key(focus, QEvent::KeyRelease, Qt::Key_Up);
    // The second delivery gets its own release after the jog has already ended. It finds nothing
    // running and must not add another 3531.
    frame->Jog().OnKeyUp(FrameJog::kKeyUp);
    EXPECT_EQ(board->Calls(), (Calls{"3003 -1 -1 -1 -1 0", "3531 -1 -1 -1 -1 0"}));
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_EQ(frame->GetStateTextId(), TXT_READY);
    // The source has to be cleared along with the jog, because a source left set would still look
    // like a holder of the jog to the next key or button.
    EXPECT_EQ(frame->Jog().JogSource(), FrameJog::kSourceNone);
}

// One row of the arrow table: the key to hold, the value for RollerFlatMode, and the commands
// expected in the log.
struct JogCase {
    int qtKey;
    int rollMode;
    // Start command first, stop command second. The first entry also names the row in a failure
    // message, so the list must not be empty.
    Calls calls;
};

// The roller mode changes the commands for Up and Down but not for Left. Up sends 3003 and stops
// with 3531 in mode 0, and sends 3535 and stops with 3534 in mode 1, while Left stays at 3005 and
// 3530 in both.
TEST_F(MainFrameCommandTableTest, EachArrowSendsItsStartAndStop) {
    // The roller option stays installed for the whole table, so RollerFlatMode alone makes the
    // difference between the two groups of rows.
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
        // The mode changes while the window already exists, so the jog has to read it when the key
        // goes down; a value kept from Create would fail the mode 1 rows.
        param->RollerFlatMode = c.rollMode;
        // The row is compared with the whole log, so the calls of the row before must be gone.
        board->ClearCalls();
        Key(frame->m_pStateView, QEvent::KeyPress, c.qtKey);
        Key(frame->m_pStateView, QEvent::KeyRelease, c.qtKey);
        EXPECT_EQ(board->Calls(), c.calls);
        // Ending in ready is also what the next row needs, since its jog has to be allowed again.
        EXPECT_EQ(frame->MachineState(), MS_READY);
    }
}

// The gate refuses the press, so the release that follows must find no jog to stop. A source or
// running id left behind by the refused press could let that release send a stop command into the
// print.
TEST_F(MainFrameCommandTableTest, JogWhilePrintingIsRefusedAndLeavesNoTrace) {
    Create();
    MakeReady();
    frame->Machine().Gate().SetState(MS_PRINTING, TXT_PRINTING);
    QToolButton* button = qobject_cast<QToolButton*>(frame->ToolBar(0)->widgetForAction(frame->Action(ID_JOG_LEFT)));
    ASSERT_NE(button, nullptr);
    // Emitting the signals goes straight to the connected slots, without mouse handling or the
    // button's enabled state in between, so the refusal has to come from the jog and its gate.
    emit button->pressed();
    emit button->released();
    EXPECT_TRUE(board->Calls().empty());
    EXPECT_EQ(frame->MachineState(), MS_PRINTING);
    EXPECT_EQ(frame->Jog().JogSource(), FrameJog::kSourceNone);
    EXPECT_EQ(frame->Jog().RunningJogId(), 0);
}

// The jog belongs to whoever started it. With the mouse holding Right, key events can neither
// start nor stop anything, and the end comes from the release delivered to the pressed button,
// wherever the pointer is by then.
TEST_F(MainFrameCommandTableTest, ToolbarButtonHeldJogsAndReleaseElsewhereStopsIt) {
    Create();
    MakeReady();
    QToolBar* bar = frame->ToolBar(0);
    auto* right = qobject_cast<QToolButton*>(bar->widgetForAction(frame->Action(ID_JOG_RIGHT)));
    auto* up = qobject_cast<QToolButton*>(bar->widgetForAction(frame->Action(ID_JOG_UP)));
    ASSERT_TRUE(right && up);
    // Showing the window lays out the toolbar, which the mapping between the two buttons below
    // depends on.
    frame->show();
    const QPointF centre(right->width() / 2.0, right->height() / 2.0);
    // Qt lists the buttons held after the event, so the press names the left button twice and the
    // release further down says NoButton.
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
    // Just the pair for Right is logged. The Up key pressed meanwhile has added neither 3003 nor
    // 3531.
    EXPECT_EQ(board->Calls(), (Calls{"3006 -1 -1 -1 -1 0", "3530 -1 -1 -1 -1 0"}));
    EXPECT_EQ(frame->MachineState(), MS_READY);
}

// A jog from the flash position shows as flashing rather than moving, and its end restores both
// the state and the text it started from.
TEST_F(MainFrameCommandTableTest, JogFromTheFlashPositionReturnsThere) {
    Create();
    MakeReady();
    // SetState puts the gate straight into a state without going through an operation, so no
    // command reaches the board.
    frame->Machine().Gate().SetState(MS_AT_FLASH_POS, TXT_FLASH);
    Key(frame->m_pStateView, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(frame->MachineState(), MS_FLASHING);
    Key(frame->m_pStateView, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(frame->MachineState(), MS_AT_FLASH_POS);
    EXPECT_EQ(frame->GetStateTextId(), TXT_FLASH);
    // The next jog from ready ends in ready.
    frame->Machine().Gate().SetState(MS_READY, TXT_READY);
    // The state to return to must be taken anew for this jog. Had the first one's been kept, the
    // release would end at the flash position instead of ready.
    Key(frame->m_pStateView, QEvent::KeyPress, Qt::Key_Down);
    Key(frame->m_pStateView, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(frame->MachineState(), MS_READY);
}

// Jogs started on the machine itself arrive as board messages: 4016 moves the state to moving and
// 4020 back to ready, without a command from the program.
TEST_F(MainFrameCommandTableTest, BoardJogKeysUseTheSameGate) {
    Create();
    MakeReady();
    board->Queue(4016);
    // Seeing the moving state first matters: the wait for ready below would otherwise succeed at
    // once on the state MakeReady left.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_MOVING; }));
    board->Queue(4020);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }));
    EXPECT_TRUE(board->Calls().empty()) << "the board moves by itself";
}

// ---- carriage up ------------------------------------------------------------------------

TEST_F(MainFrameCommandTableTest, CarriageUpEditIsKeptInsideItsRange) {
    // At 0.01 mm per pulse one millimetre is 100 pulses, so 1.2 in the field becomes the 120 of
    // the motion call.
    param->CarriageMmPerPulse = 0.01;
    Create();
    MakeReady();
    // findChild without a name returns the first line edit it meets, so the test counts on that
    // being the carriage-up field.
    auto* edit = frame->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The typed text, what the field shows afterwards, and the motion sent. Values outside 0 to 2
    // mm are clamped and written back with the unit: 5 becomes 2.0mm and 200 pulses, -1 becomes
    // 0.0mm and 0. Text within the range stays as typed, and text that is no number moves by 0 and
    // is left alone too.
    const struct {
        const char* text;
        const char* shown;
        const char* call;
    } cases[] = {{"5", "2.0mm", "motion 3243 200 32"}, {"abc", "abc", "motion 3243 0 32"},
                 {"1.2", "1.2", "motion 3243 120 32"}, {"-1", "0.0mm", "motion 3243 0 32"},
                 // A decimal comma is a decimal mark, with or without the unit.
                 {"1,5mm", "1,5mm", "motion 3243 150 32"}, {"0,25", "0,25", "motion 3243 25 32"}};
    for (const auto& c : cases) {
        board->ClearCalls();
        edit->setText(c.text);
        // The handler is called directly, so it has to read the field itself at this moment;
        // nothing else passes it the number.
        frame->OnCarriageUp();
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(board->Calls(), Calls{c.call});
    }
}

}  // namespace
