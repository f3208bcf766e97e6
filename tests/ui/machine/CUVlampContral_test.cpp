#include "ui/machine/CUVlampContral.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "MachineFakes.h"
#include "MachineStandIn.h"
#include "device/UvLampState.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/machine/CDialogSetLight.h"
#include "platform/qt/RefusalText.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture on the recording board. Each test gets a fresh store and an empty call list from the
// base, so values set here are the only starting point a test may rely on.
class CUVlampContralTest : public MachineTestBase {
protected:
    // The clock runs 2000 times faster for the fixture's lifetime, so a wait of one minute would
    // last about 30 ms.
    CUVlampContralTest() : scale(2000) {
        // Starts at 0 so that a 1 seen after opening must have been written by the dialog.
        param->IfUseOldLightPara = 0;
        param->UVVersion = 0;
        param->UvLampType = 0;
        param->UVIfShowWarning = 0;
        // Deliberately not a multiple of 25: the fine tune drops the remainder, which makes the
        // rounding visible.
        param->UVLampExtendDis = 130;
        param->UVPlateWidth = 30;
    }
    platform::ScopedClockScale scale;
};

TEST_F(CUVlampContralTest, OpensOnTheMarginSchemeWithTheStoredValues) {
    // Mode 3, right 40, left 0. This has to be set before the constructor runs, since the
    // opening's status query copies these numbers into the reply.
    board.lamp = {3, 40, 0};
    CUVlampContral dialog(&frame);
    EXPECT_EQ(param->IfUseOldLightPara, 1);
    // Whole division: 130 / 25 gives 5 and the remaining 5 is lost.
    EXPECT_EQ(dialog.m_fineTune->value(), 5) << "130 / 25";
    EXPECT_EQ(dialog.m_rightState->text(), "40% POWER");
    EXPECT_EQ(dialog.m_shutterState->text(), dialog.m_mode->itemText(3));
}

TEST_F(CUVlampContralTest, ModeCodesAboveFourLeaveTheShutterText) {
    board.lamp = {2, 0, 0};
    CUVlampContral dialog(&frame);
    const QString shown = dialog.m_shutterState->text();
    // Code 6 has no text to show, so the text from mode 2 must survive the second reading.
    board.lamp = {6, 0, 0};
    dialog.RefreshLampState();
    EXPECT_EQ(dialog.m_shutterState->text(), shown);
}

// Lengths go out as pulses, millimetres divided by MmPerPulseX. At 0.05 mm a pulse, 50 mm is 1000,
// the stored plate width of 30 mm is 600, and the margins 1.5 and 2 mm are 30 and 40, sent
// together in one command.
TEST_F(CUVlampContralTest, GeometryApplyStoresExtensionAndSendsMargins) {
    param->MmPerPulseX = 0.05;
    CUVlampContral dialog(&frame);
    board.calls.clear();
    dialog.m_lampWidth->setText("50");
    dialog.m_marginLeft->setText("1.5");
    dialog.m_marginRight->setText("2");
    dialog.OnApplyGeometry();
    // The fine tune opened at 5 and is written back as 5 * 25, so the stored 130 becomes 125
    // although nobody touched the field.
    EXPECT_EQ(param->UVLampExtendDis, 125);
    EXPECT_DOUBLE_EQ(param->UVMarginLeft, 1.5);
    EXPECT_EQ(board.Lines(),
              (Lines{"3660 1000 -1 -1 -1 0", "3661 600 -1 -1 -1 0", "3662 30 40 -1 -1 0"}));
}

TEST_F(CUVlampContralTest, AdjustButtonsStopAtZero) {
    CUVlampContral dialog(&frame);
    // Two steps of -20 ask for more than the 30 mm in the store; the field must end at 0 and not
    // at -10.
    dialog.AdjustPlateWidth(-20);
    dialog.AdjustPlateWidth(-20);
    EXPECT_EQ(dialog.m_plateWidth->text(), "0");
    dialog.m_fineTune->setValue(0);
    dialog.AdjustFineTune(-1);
    EXPECT_EQ(dialog.m_fineTune->value(), 0);
}

TEST_F(CUVlampContralTest, OlderBoardApplySendsBlocksThenLevels) {
    param->OutputInterface = "UV_USB";
    CUVlampContral dialog(&frame);
    // Drops what the opening sent, so that the whole list below belongs to Apply.
    board.calls.clear();
    dialog.m_protectTime->setValue(100);
    dialog.m_lampType->setCurrentIndex(1);
    dialog.m_leftLevel->setCurrentIndex(1);
    dialog.OnApply();
    // Order matters here: both 5012 blocks come before the level commands, and the 5000 stands
    // between two 5001.
    EXPECT_EQ(board.Lines(), (Lines{"5012 [3 100]", "5012 [2 0]", "5001 -1 -1 -1 -1 0",
                                    "5000 1 -1 -1 -1 0", "5001 -1 -1 -1 -1 0"}));
    EXPECT_EQ(param->UVTimeSet, 0) << "apply stores nothing";
}

TEST_F(CUVlampContralTest, ReturnStoresTheSettings) {
    CUVlampContral dialog(&frame);
    dialog.m_protectTime->setValue(12);
    dialog.m_autoClose->setChecked(true);
    dialog.m_idleTime->setCurrentIndex(5);
    dialog.m_mode->setCurrentIndex(4);
    dialog.m_leftPercent->setValue(70);
    // Called directly in place of a click on Return; this path stores, where Apply only sends.
    dialog.accept();
    EXPECT_EQ(param->UVTimeSet, 12);
    EXPECT_EQ(param->UvLampAutoClose, 1);
    EXPECT_EQ(param->UvLightDoor, 4);
    EXPECT_EQ(param->UVLeftPower, 70);
    // Entry 5 of the idle list stands for 3600.
    EXPECT_EQ(g_uvIdleLimit, 3600);
    // A global outlives the fixture, so it is put back by hand or later tests would start with a
    // limit of 3600.
    g_uvIdleLimit = 0;
}

// The protection time box of 0..127 shows 200 as typed, and Apply and
// Return refuse it with the range instead of sending or storing another
// number; 100 typed goes out as 100.
TEST_F(CUVlampContralTest, AProtectionTimeTheBoxCannotHoldIsRefusedWithTheRange) {
    param->OutputInterface = "UV_USB";
    param->UVTimeSet = 30;
    CUVlampContral dialog(&frame);
    board.calls.clear();
    // Real key strokes over the selected text. setValue would not do, because a spin box clamps it
    // to 127 and the refusal would never be reached.
    const auto type = [&](const char* text) {
        dialog.m_protectTime->selectAll();
        QTest::keyClicks(dialog.m_protectTime, text);
    };
    type("200");
    EXPECT_EQ(dialog.m_protectTime->text(), "200");
    for (QPushButton* button : {dialog.m_apply, dialog.m_return}) {
        boxes.clear();
        button->click();
        EXPECT_EQ(boxes, Lines{"“UV灯开灯保护时间设置”：请输入一个从 0 到 127 的整数。"});
        // The calls are not cleared between the two buttons, so this covers everything since the
        // opening.
        EXPECT_EQ(board.Lines(), Lines{});
        EXPECT_EQ(dialog.m_protectTime->text(), "200");
    }
    // A refused Return must also leave the dialog open.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(param->UVTimeSet, 30);
    // Leaving the box does not put another number in its place either.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(dialog.m_protectTime, &out);
    EXPECT_EQ(dialog.m_protectTime->text(), "200");

    boxes.clear();
    type("100");
    dialog.m_apply->click();
    EXPECT_EQ(boxes, Lines{});
    // Stops here when nothing was sent, since front() of an empty list is undefined.
    ASSERT_FALSE(board.Lines().empty());
    EXPECT_EQ(board.Lines().front(), "5012 [3 100]");
}

// Both dialogs share the one flag: OnSwitchToNew writes 0, OnSwitchToOld writes 1. The scopes
// destroy each dialog before the next one opens.
TEST_F(CUVlampContralTest, SwitchingBackAndForthKeepsTheChosenScheme) {
    {
        CUVlampContral older(&frame);
        older.OnSwitchToNew();
        EXPECT_TRUE(older.SwitchRequested());
        EXPECT_EQ(param->IfUseOldLightPara, 0);
    }
    {
        CDialogSetLight newer(&frame);
        newer.OnSwitchToOld();
        EXPECT_EQ(param->IfUseOldLightPara, 1);
    }
    CUVlampContral again(&frame);
    EXPECT_EQ(param->IfUseOldLightPara, 1);
}

// The older dialog on a V3 board, against the stand-in (in real time: the
// lamp status reads end on the stand-in's answer).
class CUVlampContralStandInTest : public MachineStandInTest {
protected:
    CUVlampContralStandInTest() {
        // The four lengths below all differ, so a value stored under the wrong key shows up.
        param->IfUseOldLightPara = 1;
        param->UVVersion = 0;
        param->UvLampType = 0;
        param->UVIfShowWarning = 0;
        param->UVlampWidth = 40;
        param->UVPlateWidth = 30;
        param->UVMarginLeft = 1;
        param->UVMarginRight = 2;
        param->UVLampExtendDis = 50;
    }
};

// A geometry field given a text, nothing, or a number beyond its key's
// range (0..10000 mm) is refused with the range by either Apply, the lamp
// power one included (it takes the geometry in first): nothing reaches the
// board or the store. A length within the range goes out.
TEST_F(CUVlampContralStandInTest, ARefusedGeometryFieldStopsEitherApplyBeforeAnythingIsSent) {
    // Four fields, four texts and two buttons make 32 cases, each on a new dialog so that no
    // refused text carries over.
    for (const char* field : {"lamp width", "plate width", "left margin", "right margin"})
        for (const char* typed : {"abc", "", "-1", "10001"})
            for (const char* button : {"apply", "geometry"}) {
                SCOPED_TRACE(std::string(field) + " \"" + typed + "\" " + button);
                CUVlampContral dialog(&frame);
                QLineEdit* edit = std::string(field) == "lamp width"    ? dialog.m_lampWidth
                                  : std::string(field) == "plate width" ? dialog.m_plateWidth
                                  : std::string(field) == "left margin" ? dialog.m_marginLeft
                                                                        : dialog.m_marginRight;
                ASSERT_TRUE(dialog.m_apply->isEnabled()) << "the lamp state was read";
                // Reading the sent frames also empties the record, which removes the opening's
                // traffic.
                Sent();
                boxes.clear();
                edit->selectAll();
                // Needed for the empty text: typing nothing over a selection would leave the old
                // number in place.
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, typed);
                (std::string(button) == "apply" ? dialog.m_apply : dialog.m_applyGeometry)->click();
                EXPECT_EQ(boxes, Lines{stelmar_test::Refusal(edit, "0", "10000")});
                EXPECT_EQ(Sent(), Lines{});
                EXPECT_EQ(edit->text(), typed);
                EXPECT_DOUBLE_EQ(param->UVlampWidth, 40);
                EXPECT_DOUBLE_EQ(param->UVPlateWidth, 30);
                EXPECT_DOUBLE_EQ(param->UVMarginLeft, 1);
                EXPECT_DOUBLE_EQ(param->UVMarginRight, 2);
            }
    CUVlampContral dialog(&frame);
    Sent();
    boxes.clear();
    dialog.m_lampWidth->selectAll();
    QTest::keyClicks(dialog.m_lampWidth, "10000");
    dialog.m_applyGeometry->click();
    // The upper end itself is accepted, while 10001 above is refused.
    EXPECT_DOUBLE_EQ(param->UVlampWidth, 10000);
    // 10000 mm at 0.02 mm a pulse: 500000 pulses.
    const Lines sent = Sent();
    ASSERT_FALSE(sent.empty());
    // 500000 is 0x7A120, so the last four bytes read 20 A1 07 00, low byte first.
    EXPECT_EQ(sent.front(), F("55 20 82 45 F0 20 A1 07 00"));
}

// The unit beside the protection time says the range the box takes, the
// range its refusal names: the operator reads what is refused.
TEST_F(CUVlampContralTest, TheProtectionTimeUnitSaysTheRangeTheBoxTakes) {
    CUVlampContral dialog(&frame);
    EXPECT_EQ(dialog.m_protectTime->minimum(), 0);
    EXPECT_EQ(dialog.m_protectTime->maximum(), 127);
    QStringList units;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith("S (")) units << label->text();
    // Comparing the whole list also proves that exactly one label carries such a unit.
    EXPECT_EQ(units, QStringList{"S (0-127)"});
}

}  // namespace
