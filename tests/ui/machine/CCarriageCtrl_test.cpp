#include "ui/machine/CCarriageCtrl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "ui/machine/LiftSteps.h"
#include "TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// The lift is axis 3 of the main controller (unit 0x20). The stand-in's lift
// has a travel of 5000 steps and stands at 0.
class CCarriageCtrlTest : public MachineStandInTest {
protected:
    CCarriageCtrlTest() {
        param->CarriageMmPerPulse = 0.01;
        param->UMotorHandMoveDir = 1;
        param->CarriageAutoUpDownDis = 2.004;
        param->CarriageSetPos = 30;
        param->CarriageMaintenPos = 10;
        param->RollerFlat_RollerYPos = 12.7;
        param->CarriageAutoDetectHeight = 0;
    }
};

TEST_F(CCarriageCtrlTest, OpeningReadsTravelAndHeight) {
    CCarriageCtrl d(&frame);
    // travel query (773) and position query (768) of axis 3
    EXPECT_EQ(Sent(), (Lines{F("55 20 05 13 F0 03"), F("55 20 00 13 F0 03")}));
    EXPECT_EQ(d.LiftPosition(), 5000u);
    EXPECT_EQ(d.m_travel->text(), "50.00");
    EXPECT_EQ(d.m_current->text(), "50.00");
    EXPECT_EQ(d.m_autoDistance->text(), "2.00");
    EXPECT_FALSE(d.m_maintain->isEnabled()) << "a V3 board";
    EXPECT_FALSE(d.m_maintenanceHeight->isEnabled());
}

TEST_F(CCarriageCtrlTest, MovesGoOutInLiftSteps) {
    CCarriageCtrl d(&frame);
    Sent();
    d.m_jogUp->pressed();
    d.m_jogUp->released();
    d.m_jogDown->pressed();
    d.m_jogDown->released();
    d.m_autoDistance->setText("2.004");  // 200.4 + 0.5 -> 200 steps
    d.OnMoveBy(true);
    d.OnMoveBy(false);
    d.OnReset();
    EXPECT_EQ(Sent(), (Lines{F("55 20 12 23 F0 03 00"), F("55 20 12 23 F0 03 80"),
                             F("55 20 12 23 F0 03 01"), F("55 20 12 23 F0 03 80"),
                             F("55 20 13 63 F0 03 00 C8 00 00 00"),
                             F("55 20 13 63 F0 03 01 C8 00 00 00"), F("55 20 10 13 F0 03")}));
}

TEST_F(CCarriageCtrlTest, GoToHeightMovesTheLiftToPMinusTheSteps) {
    CCarriageCtrl d(&frame);
    Sent();
    d.m_goTo->setText("60");  // 6000 steps: above P, nothing, and the operator is told why
    boxes.clear();
    d.OnGoTo();
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(boxes, Lines{"“走到指定位置(mm)”：请输入一个从 0 到 50 的数字。"});
    d.m_goTo->setText("30");  // 5000 - 3000 = 2000
    d.OnGoTo();
    EXPECT_EQ(Sent(), Lines{F("55 20 14 53 F0 03 D0 07 00 00")});
    EXPECT_EQ(model->AxisPosition(3), 2000);
    d.OnQueryPosition();
    EXPECT_EQ(d.m_current->text(), "30.00");
}

TEST_F(CCarriageCtrlTest, WithoutAScaleOrPositionNothingMoves) {
    param->CarriageMmPerPulse = 0;
    CCarriageCtrl d(&frame);
    Sent();
    d.OnMoveBy(true);
    d.OnGoTo();
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_FALSE(lift_steps::Steps(1e12, 0.01).has_value());
}

TEST_F(CCarriageCtrlTest, MaintenanceKeepsTheDialogOpen) {
    param->OutputInterface = "UV_PCIE";
    CCarriageCtrl d(&frame);
    EXPECT_TRUE(d.m_maintain->isEnabled());
    d.OnMaintenance();
    d.OnOK();
    d.reject();
    const std::string busy = platform::LoadStringRes(4154);
    // This board type's object sends no lift query: no answer comes, and
    // the opening says so.
    EXPECT_EQ(boxes, (Lines{platform::LoadStringRes(platform::text::kTimeOut), busy, busy}));
    EXPECT_EQ(d.result(), 0);
    d.OnLeaveMaintenance();
    d.m_detectBeforePrint->setChecked(true);
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(param->RollerFlat_RollerYPos, 12);
    EXPECT_EQ(param->CarriageAutoDetectHeight, 1);
    EXPECT_DOUBLE_EQ(param->CarriageSetPos, 30);
}

TEST_F(CCarriageCtrlTest, TravelAndHeightDetection) {
    CCarriageCtrl d(&frame);
    Sent();
    d.OnDetectTravel();
    d.OnDetectHeight();
    // The travel measured, the lift's travel (3251) and position (3245) are
    // read again: the heights count from the travel measured.
    EXPECT_EQ(Sent(), (Lines{F("55 20 02 13 F0 03"), F("55 20 05 13 F0 03"), F("55 20 00 13 F0 03"),
                             F("55 20 80 07 F0")}));
    EXPECT_EQ(d.m_travel->text(), "50.00");
    EXPECT_TRUE(boxes.empty());
    model->SetHeightDetectStatus(0);
    d.OnDetectHeight();
    EXPECT_EQ(boxes, Lines{"测高错误！"});

    platform::ScopedClockScale fast(100000);
    sim->SetSilent(true);
    boxes.clear();
    d.OnDetectTravel();
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(4153)});
}

}  // namespace

namespace {

// Text that is no (finite) number is refused with the range the lift
// travels: the lift does not move and OK keeps the stored heights.
TEST_F(CCarriageCtrlTest, HeightsThatAreNoNumberMoveNothingAndAreNotStored) {
    CCarriageCtrl d(&frame);
    Sent();
    for (const char* typed : {"abc", "", "30mm", "nan", "inf"}) {
        boxes.clear();
        d.m_goTo->setText(typed);
        d.OnGoTo();
        EXPECT_EQ(Sent(), Lines{}) << typed;
        EXPECT_EQ(boxes, Lines{"“走到指定位置(mm)”：请输入一个从 0 到 50 的数字。"}) << typed;
        d.OnOK();
        EXPECT_NE(d.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(param->CarriageSetPos, 30) << typed;
    }
    boxes.clear();
    d.m_goTo->setText("20");
    d.m_autoDistance->setText("-1");
    d.OnOK();
    EXPECT_EQ(boxes, Lines{"“自动移动距离(mm)”：请输入一个从 0 到 99999999 的数字。"}) << "the store keeps no negative";
    EXPECT_EQ(param->CarriageSetPos, 30);
    d.m_autoDistance->setText("2");
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(param->CarriageSetPos, 20);
}

}  // namespace

namespace {

// Up and Down by a distance take what the lift can travel, as OK and the
// move to a height do: a distance below 0 or beyond the travel (5000 steps,
// 50 mm) is refused with the range and nothing moves; a good one goes out
// as its steps.
TEST_F(CCarriageCtrlTest, DistancesBeyondTheTravelAreRefusedBeforeAnyMove) {
    CCarriageCtrl d(&frame);
    Sent();
    const struct {
        const char* typed;
        QPushButton* button;
        Lines message;
    } refused[] = {
        {"-5", d.m_up, {"“自动移动距离(mm)”：请输入一个从 0 到 50 的数字。"}},
        {"-5", d.m_down, {"“自动移动距离(mm)”：请输入一个从 0 到 50 的数字。"}},
        {"99999", d.m_up, {"“自动移动距离(mm)”：请输入一个从 0 到 50 的数字。"}},
        {"50.01", d.m_down, {"“自动移动距离(mm)”：请输入一个从 0 到 50 的数字。"}},
        {"abc", d.m_up, {"“自动移动距离(mm)”：请输入一个从 0 到 50 的数字。"}},
    };
    for (const auto& c : refused) {
        boxes.clear();
        d.m_autoDistance->setText(c.typed);
        c.button->click();
        EXPECT_EQ(boxes, c.message) << c.typed;
        EXPECT_EQ(Sent(), Lines{}) << c.typed;
        EXPECT_EQ(d.m_autoDistance->text(), c.typed) << "the typed text stays for mending";
    }
    boxes.clear();
    d.m_autoDistance->setText("50");  // the whole travel: 5000 steps
    d.m_up->click();
    d.m_autoDistance->setText("0.05");
    d.m_down->click();
    EXPECT_EQ(boxes, Lines{});
    EXPECT_EQ(Sent(), (Lines{F("55 20 13 63 F0 03 00 88 13 00 00"),
                             F("55 20 13 63 F0 03 01 05 00 00 00")}));
}

}  // namespace

namespace {

// A height beyond what the lift travels or the store keeps is refused in the
// language in use, with the range: Chinese built in, English and Turkish
// from their modules; the lift does not move and OK stores nothing.
TEST_F(CCarriageCtrlTest, TheRangeIsToldInTheLanguageInUse) {
    const struct {
        const char* module;  // none: the built-in Chinese
        const char* travel;  // a move to 60 mm
        const char* store;   // OK with -1 mm
    } cases[] = {
        {nullptr, "“走到指定位置(mm)”：请输入一个从 0 到 50 的数字。", "“走到指定位置(mm)”：请输入一个从 0 到 99999999 的数字。"},
        {"StResEng_x64.qm", "“Go to height (mm)”: please enter a number from 0 to 50.",
         "“Go to height (mm)”: please enter a number from 0 to 99999999."},
        {"StResTur_x64.qm", "“Yüksekliğe git (mm)”: lütfen 0 ile 50 arasında bir sayı girin.",
         "“Yüksekliğe git (mm)”: lütfen 0 ile 99999999 arasında bir sayı girin."},
    };
    for (const auto& c : cases) {
        platform::qt::LanguageModule module;
        if (c.module) {
            ASSERT_TRUE(module.Load(std::string(stelmar_test::BinDir()) + "/" + c.module));
        }
        CCarriageCtrl d(&frame);
        Sent();
        boxes.clear();
        d.m_goTo->setText("60");
        d.m_goToSet->click();
        EXPECT_EQ(boxes, Lines{c.travel});
        EXPECT_EQ(Sent(), Lines{}) << c.travel;
        boxes.clear();
        d.m_goTo->setText("-1");
        d.m_ok->click();
        EXPECT_EQ(boxes, Lines{c.store});
        EXPECT_NE(d.result(), QDialog::Accepted) << c.store;
        EXPECT_EQ(param->CarriageSetPos, 30) << c.store;
    }
}

}  // namespace
