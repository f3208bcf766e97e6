/*
 * Tests the UV lamp dialog against a fake board that logs its commands as lines of numbers. A test
 * sets the stored parameters and the lamp state first, because opening the dialog already reads
 * the lamps and changes the stored scheme. It then types into fields, applies, and compares three
 * things: what was stored, what the board was sent and which messages appeared. The calls and
 * messages are usually cleared just before the action, so that what is compared belongs to it
 * alone. A recurring rule is that a value outside its range is refused with that range named, and
 * nothing is sent.
 */
#include "ui/machine/CDialogSetLight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "MachineFakes.h"
#include "device/UvLampState.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"

namespace {

using Lines = std::vector<std::string>;

// Gives the tests a common start: the old scheme marked as current, so that the switch made by
// opening is visible, and the warning turned off. The sped-up clock is a member, so it covers the
// whole test body and ends with the fixture.
class CDialogSetLightTest : public MachineTestBase {
protected:
    CDialogSetLightTest() : scale(2000) {
        param->IfUseOldLightPara = 1;
        param->UVVersion = 0;
        param->UvLampType = 0;
        param->UVLedCtrlType = 0;
        param->UvLightDoor = 0;
        param->UVLightDoorIntervalPass = 1;
        param->UVIfShowWarning = 0;
    }
    platform::ScopedClockScale scale;
};

TEST_F(CDialogSetLightTest, OpeningMakesTheDelaySchemeCurrentAndReadsTheLamps) {
    // The last number is the left lamp and the middle one the right, as the two state texts below
    // show. The first is the shutter mode, where 2 stands for the second entry of the mode list.
    board.lamp = {2, 100, 60};
    CDialogSetLight dialog(&frame);
    EXPECT_EQ(param->IfUseOldLightPara, 0);
    EXPECT_EQ(board.Lines(), Lines{"3551 -1 -1 -1 -1 0"});
    EXPECT_EQ(dialog.m_leftState->text(), "60% POWER");
    EXPECT_EQ(dialog.m_rightState->text(), "100% POWER");
    EXPECT_EQ(dialog.m_shutterState->text(), dialog.m_mode->itemText(1));
    EXPECT_EQ(dialog.m_leftLevel->currentIndex(), 2);
    EXPECT_TRUE(dialog.m_applyMore->isEnabled());
}

TEST_F(CDialogSetLightTest, ReadTimeOutDisablesTheActionsButNotApply) {
    // Must be set before the dialog is built, because the constructor does the read that is to
    // time out.
    board.silent = true;
    CDialogSetLight dialog(&frame);
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(11)});
    EXPECT_FALSE(dialog.m_applyMore->isEnabled());
    EXPECT_FALSE(dialog.m_lightTests[0]->isEnabled());
    EXPECT_TRUE(dialog.m_applyAll->isEnabled());
    EXPECT_TRUE(dialog.isEnabled()) << "the wait is over";
}

// The pass interval is taken as typed within what its field and the store
// keep (1..9); beyond it the apply refuses with the range and sends nothing.
TEST_F(CDialogSetLightTest, PassIntervalTypedIsStoredAndSentOrRefusedWithTheRange) {
    struct Case {
        const char* typed;
        int stored;  // 0: refused
        int code;
    };
    // The code sent is the interval plus 4, so 1 gives 5 and 9 gives 13. Both ends of the range
    // are tried, as are 0 and 10 just outside it.
    for (const Case& c : {Case{"0", 0, 0}, Case{"25", 0, 0}, Case{"10", 0, 0}, Case{"", 0, 0},
                          Case{"1", 1, 5}, Case{"4", 4, 8}, Case{"9", 9, 13}}) {
        SCOPED_TRACE(c.typed);
        // 2 is none of the accepted values below, so a stored interval differs from one left
        // alone.
        param->UVLightDoorIntervalPass = 2;
        CDialogSetLight dialog(&frame);
        board.calls.clear();
        boxes.clear();
        dialog.m_mode->setCurrentIndex(5);
        EXPECT_TRUE(dialog.m_interval->isEnabled());
        dialog.m_interval->setText(c.typed);
        dialog.m_lampType->setCurrentIndex(1);  // LED: one power command
        EXPECT_EQ(dialog.ApplyLampSettings(), c.stored != 0);
        if (c.stored == 0) {
            EXPECT_EQ(boxes, Lines{"“间隔pass数”：请输入一个从 1 到 9 的整数。"});
            EXPECT_EQ(param->UVLightDoorIntervalPass, 2);
            EXPECT_EQ(board.Lines(), Lines{});
            continue;
        }
        EXPECT_EQ(param->UVLightDoorIntervalPass, c.stored);
        const Lines sent = board.Lines();
        // The power command is looked for by its number, so the test does not depend on what else
        // the apply sends or in what order.
        const auto power = std::find_if(sent.begin(), sent.end(),
                                        [](const std::string& l) { return l.starts_with("3550 "); });
        // Stops here if the command is absent, since the next line would read past the end of the
        // list.
        ASSERT_NE(power, sent.end());
        EXPECT_EQ(*power, "3550 " + std::to_string(c.code) + " 0 0 -1 0");
    }
}

// A delay typed beyond what the store keeps (-2000..2000) is refused with
// the range, as text is; nothing is sent or stored. Within it, it goes out
// in pulses.
TEST_F(CDialogSetLightTest, DelaysTypedBeyondTheirRangeAreRefusedAndSentInPulses) {
    // With 0.02 mm to a pulse, a delay of 2000 becomes 2000 / 0.02 = 100000 pulses, and 7 becomes
    // 350.
    param->MmPerPulseX = 0.02;
    CDialogSetLight dialog(&frame);
    for (const char* typed : {"3000", "-2500", "x", ""}) {
        SCOPED_TRACE(typed);
        board.calls.clear();
        boxes.clear();
        dialog.m_leftDelays[0]->setText(typed);
        EXPECT_FALSE(dialog.ApplyLeftFineTune());
        EXPECT_EQ(boxes, Lines{"“正向开”：请输入一个从 -2000 到 2000 的整数。"});
        EXPECT_EQ(board.Lines(), Lines{});
        EXPECT_EQ(param->LeftFrontOpenDelay, 0);
        EXPECT_EQ(dialog.m_leftDelays[0]->text(), typed) << "what was typed stays";
    }
    // Both limits belong to the range, so 2000 and -2000 must pass.
    dialog.m_leftDelays[0]->setText("2000");
    dialog.m_leftDelays[1]->setText("-2000");
    dialog.m_leftDelays[2]->setText("7");
    dialog.m_leftDelays[3]->setText("0");
    board.calls.clear();
    EXPECT_TRUE(dialog.ApplyLeftFineTune());
    EXPECT_EQ(param->LeftFrontOpenDelay, 2000);
    EXPECT_EQ(param->LeftRearCloseDelay, 0);
    // The four delays go out as two commands of two, told apart by the third number, 0 or 1. The
    // store keeps the value as typed while the board gets pulses.
    EXPECT_EQ(board.Lines(), (Lines{"3663 0 0 100000 -100000 0", "3663 0 1 350 0 0"}));
}

TEST_F(CDialogSetLightTest, ApplyAllStoresGeometryAndWarnsOnlyWhenChecked) {
    param->UVLampCtrl = 1;
    CDialogSetLight dialog(&frame);
    // Ten times the largest width taken. The refusal stops the whole apply, so the lamp type
    // chosen below is not sent either.
    dialog.m_lampWidth->setText("100000");
    dialog.m_lampType->setCurrentIndex(1);
    board.calls.clear();
    dialog.OnApplyAll();
    EXPECT_DOUBLE_EQ(param->UVlampWidth, 0.0) << "beyond what the store keeps";
    EXPECT_EQ(boxes, Lines{"“UV灯宽度”：请输入一个从 0 到 10000 的数字。"});
    EXPECT_EQ(board.Lines(), Lines{});
    boxes.clear();
    dialog.m_lampWidth->setText("10000");
    dialog.OnApplyAll();
    EXPECT_DOUBLE_EQ(param->UVlampWidth, 10000.0);
    EXPECT_TRUE(boxes.empty()) << "the check is off";
    // The click stores the choice by itself, before any apply. The same apply that was silent
    // above now brings up the warning.
    dialog.m_showWarning->click();
    EXPECT_EQ(param->UVIfShowWarning, 1);
    dialog.OnApplyAll();
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(4205)});
}

TEST_F(CDialogSetLightTest, ApplyMoreStoresAsTypedSendsClampedAndArmsTheIdleTimer) {
    param->OutputInterface = "UV_USB";
    CDialogSetLight dialog(&frame);
    board.calls.clear();
    dialog.m_protectTime->setText("200");
    dialog.m_autoClose->setChecked(true);
    dialog.m_idleTime->setCurrentIndex(2);
    // A count other than 0, so the reset by the successful apply can be seen.
    g_uvIdleTicks = 9;
    dialog.OnApplyMore();
    EXPECT_EQ(boxes, Lines{"“UV灯开灯保护时间设置”：请输入一个从 0 到 127 的整数。"}) << "beyond what is sent";
    EXPECT_EQ(param->UVTimeSet, 0);
    EXPECT_EQ(board.Lines(), Lines{});
    boxes.clear();
    // 128 is the first value too high and 127 the last one taken, so the two attempts pin the
    // limit exactly.
    dialog.m_protectTime->setText("128");
    dialog.OnApplyMore();
    EXPECT_EQ(boxes, Lines{"“UV灯开灯保护时间设置”：请输入一个从 0 到 127 的整数。"});
    EXPECT_EQ(board.Lines(), Lines{});
    dialog.m_protectTime->setText("127");
    dialog.OnApplyMore();
    EXPECT_EQ(param->UVTimeSet, 127);
    ASSERT_FALSE(board.Lines().empty());
    EXPECT_EQ(board.Lines()[0], "5012 [3 127]");
    EXPECT_EQ(param->UvLampAutoClose, 1);
    EXPECT_EQ(param->UVLampDelayTime, 2);
    // The third entry of the idle list sets a limit of 1800, and the count starts again from 0.
    EXPECT_EQ(g_uvIdleLimit, 1800);
    EXPECT_EQ(g_uvIdleTicks, 0);
    // The limit is a global that outlives the fixture, so it is put back for the tests that
    // follow.
    g_uvIdleLimit = 0;
}

// A percent box of 0..100 shows 150 as typed; both applies refuse it with
// the range before anything goes out.
TEST_F(CDialogSetLightTest, APercentTheBoxCannotHoldIsRefusedBeforeAnythingIsSent) {
    param->OutputInterface = "UV_USB";
    param->UVLeftPower = 40;
    CDialogSetLight dialog(&frame);
    // Selecting first makes the typed digits replace the 40 in the box. Real key presses are
    // needed because setting the value from code would cut 150 down to the maximum of 100.
    dialog.m_leftPercent->selectAll();
    QTest::keyClicks(dialog.m_leftPercent, "150");
    EXPECT_EQ(dialog.m_leftPercent->text(), "150");
    for (QPushButton* button : {dialog.m_applyAll, dialog.m_applyMore}) {
        board.calls.clear();
        boxes.clear();
        button->click();
        EXPECT_EQ(boxes, Lines{"“左灯强度”：请输入一个从 0 到 100 的整数。"});
        EXPECT_EQ(board.Lines(), Lines{});
    }
    EXPECT_EQ(param->UVLeftPower, 40);
}

TEST_F(CDialogSetLightTest, WarmUpDisablesTheDialogAndBlocksClosing) {
    board.lamp = {1, 0, 0};
    CDialogSetLight dialog(&frame);
    // The dialog has to be on screen: a child of a hidden window never counts as visible, so the
    // probe would not see the progress bar.
    dialog.show();
    dialog.m_leftLevel->setCurrentIndex(3);
    bool sawBlocked = false;
    QTimer probe;
    // The apply does not return until the warm-up is over but keeps handling events, so this timer
    // fires inside it. It tries to close the dialog while the progress bar shows and notes whether
    // it stayed. Had a close succeeded, the bar would be hidden too, and the flag would remain
    // false.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (dialog.m_progress->isVisible() && !dialog.isEnabled()) {
            dialog.reject();
            sawBlocked = dialog.isVisible();
        }
    });
    probe.start(1);
    dialog.ApplyLampSettings();
    probe.stop();
    EXPECT_TRUE(sawBlocked) << "closing was refused during the warm-up";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_FALSE(dialog.m_progress->isVisible());
    // The left lamp started at 0; the fourth level took it to full power.
    EXPECT_EQ(board.lamp[2], 100);
}

TEST_F(CDialogSetLightTest, LightTestHoldsItsButton) {
    CDialogSetLight dialog(&frame);
    board.calls.clear();
    dialog.m_lightTests[1]->click();
    EXPECT_FALSE(dialog.m_lightTests[1]->isEnabled());
    // Qt ignores a click on a disabled button, so the board still gets one command.
    dialog.m_lightTests[1]->click();
    EXPECT_EQ(board.Lines(), Lines{"3664 1 1 3 -1 0"});
    // The button comes back later, through the event loop, so events must be handled while
    // waiting.
    EXPECT_TRUE(stelmar_test::ProcessEventsUntil(
        [&] { return dialog.m_lightTests[1]->isEnabled(); }, 10000));
}

TEST_F(CDialogSetLightTest, SwitchToOlderScheme) {
    CDialogSetLight dialog(&frame);
    dialog.OnSwitchToOld();
    // A plain cancel also ends as Rejected. This flag is what tells the caller that the older
    // scheme was asked for.
    EXPECT_TRUE(dialog.SwitchRequested());
    EXPECT_EQ(param->IfUseOldLightPara, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace

namespace {

// Both applies answer a typed protection time one way: beyond 0..127 (what
// the board takes) or no number, it is refused with the range and nothing is
// sent or stored. A stored time beyond it (the store keeps up to 128), shown
// and left as it was, still goes clamped, as the Part has it.
TEST_F(CDialogSetLightTest, AProtectionTimeTypedBeyondItsRangeIsRefusedByEitherApply) {
    param->UVLampCtrl = 1;
    // A value inside the range and unlike those typed, so an unwanted store would show.
    param->UVTimeSet = 30;
    for (const char* typed : {"200", "-5", "abc", "", "128"}) {
        CDialogSetLight dialog(&frame);
        dialog.m_lampType->setCurrentIndex(1);
        // Both buttons can be tried on one dialog because a refused apply leaves it open.
        for (QPushButton* apply : {dialog.m_applyAll, dialog.m_applyMore}) {
            SCOPED_TRACE(std::string(typed) + (apply == dialog.m_applyAll ? " all" : " more"));
            dialog.m_protectTime->setText(typed);
            board.calls.clear();
            boxes.clear();
            apply->click();
            EXPECT_EQ(boxes, Lines{"“UV灯开灯保护时间设置”：请输入一个从 0 到 127 的整数。"});
            EXPECT_EQ(board.Lines(), Lines{});
            EXPECT_EQ(param->UVTimeSet, 30);
        }
    }
    // The same 128 was refused above when typed. Loaded from the store and not touched, it raises
    // no message and goes out as 127.
    param->UVTimeSet = 128;
    CDialogSetLight dialog(&frame);
    dialog.m_lampType->setCurrentIndex(1);
    board.calls.clear();
    boxes.clear();
    dialog.m_applyAll->click();
    EXPECT_EQ(boxes, Lines{});
    const Lines sent = board.Lines();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "3549 127 -1 -1 -1 0"), sent.end());
    // Once the field is edited, the typed value is sent, no longer the stored one.
    dialog.m_protectTime->setText("100");
    board.calls.clear();
    dialog.m_applyAll->click();
    const Lines typed = board.Lines();
    EXPECT_NE(std::find(typed.begin(), typed.end(), "3549 100 -1 -1 -1 0"), typed.end());
}

// The unit beside the protection time says the range the field takes: the
// operator reads what the refusal would say.
TEST_F(CDialogSetLightTest, TheProtectionTimeUnitSaysTheRangeTheFieldTakes) {
    CDialogSetLight dialog(&frame);
    const auto range = platform::qt::FieldBinder::RangeOf(dialog.m_protectTime);
    // The range is optional, and reading it when empty would be undefined, so the test stops here
    // if the field has none.
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->min, 0);
    EXPECT_EQ(range->max, 127);
    // Gathers the labels that start like the unit. Comparing with a list of one also proves that
    // no second such label exists.
    QStringList units;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith("S (")) units << label->text();
    EXPECT_EQ(units, QStringList{"S (0-127)"});
}

}  // namespace
