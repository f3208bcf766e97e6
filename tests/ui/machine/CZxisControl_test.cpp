#include "ui/machine/CZxisControl.h"

#include <QLineEdit>
#include <QPushButton>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/qt/QtTestApp.h"

namespace {

using Lines = std::vector<std::string>;

class CZxisControlTest : public MachineStandInTest {
protected:
    CZxisControlTest() { param->MmPerPulseZ = 0.005; }
};

// Relative Z moves (board number 787) carry axis 2, the direction (1 up)
// and the pulses low first; the thickness (788) the pulses.
TEST_F(CZxisControlTest, DistancesGoOutInZPulses) {
    struct Case {
        const char* typed;
        void (CZxisControl::*press)();
        Lines frames;
        Lines boxes;
    };
    const Case cases[] = {
        {"30", &CZxisControl::OnMoveUp, {F("55 20 13 63 F0 02 01 70 17 00 00")}, {}},
        {"1.5", &CZxisControl::OnMoveDown, {F("55 20 13 63 F0 02 00 2C 01 00 00")}, {}},
        {"0", &CZxisControl::OnMoveUp, {F("55 20 13 63 F0 02 01 00 00 00 00")}, {}},
        {"30.01", &CZxisControl::OnMoveUp, {}, {" 0 - 30 mm"}},
        {"-1", &CZxisControl::OnMoveDown, {}, {" 0 - 30 mm"}},
        {"2", &CZxisControl::OnApplyThickness, {F("55 20 14 53 F0 02 90 01 00 00")}, {}},
        {"31", &CZxisControl::OnApplyThickness, {}, {" 0 - 30 mm"}},
    };
    CZxisControl d(&frame);
    for (const Case& c : cases) {
        Sent();
        boxes.clear();
        d.m_distance->setText(c.typed);
        d.m_thickness->setText(c.typed);
        (d.*c.press)();
        EXPECT_EQ(Sent(), c.frames) << c.typed;
        EXPECT_EQ(boxes, c.boxes) << c.typed;
    }
}

TEST_F(CZxisControlTest, AGateRefusalSendsNothing) {
    frame.allow = false;
    CZxisControl d(&frame);
    Sent();
    d.m_distance->setText("5");
    d.OnMoveUp();
    d.OnApplyThickness();
    d.OnReset();
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(frame.operations, (std::vector<int>{16, 16, 16}));
}

TEST_F(CZxisControlTest, JogAndReset) {
    // The V3 board's reset answer ends the wait (no sped-up clock: a wait
    // that missed the answer would last its full minute).
    CZxisControl d(&frame);
    Sent();
    d.m_jogUp->pressed();
    d.m_jogUp->released();
    d.m_jogDown->pressed();
    d.m_jogDown->released();
    d.OnReset();
    EXPECT_EQ(Sent(), (Lines{F("55 20 12 23 F0 02 01"), F("55 20 12 23 F0 02 80"),
                             F("55 20 12 23 F0 02 00"), F("55 20 12 23 F0 02 80"),
                             F("55 20 10 13 F0 02")}));
    EXPECT_EQ(model->AxisPosition(2), 0);
    EXPECT_TRUE(d.isEnabled());
    EXPECT_TRUE(boxes.empty()) << "a reset the board reported done says nothing";
}

// A reset whose end the board does not report says so, once the wait's
// minute is over, and leaves the dialog usable.
TEST_F(CZxisControlTest, AnUnansweredResetSaysSo) {
    CZxisControl d(&frame);
    sim->SetSilent(true);
    {
        platform::ScopedClockScale fast(10000);
        d.OnReset();
    }
    EXPECT_EQ(boxes, Lines{"超时！"});
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(CZxisControlTest, HeightDetectionReportsAFailedAnswerOnly) {
    CZxisControl d(&frame);
    Sent();
    d.OnDetectHeight();
    EXPECT_EQ(Sent(), Lines{F("55 20 80 07 F0")});
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(d.m_detect->isEnabled());

    model->SetHeightDetectStatus(0);
    d.OnDetectHeight();
    EXPECT_EQ(boxes, Lines{"测高错误！"});

    platform::ScopedClockScale fast(10000);
    sim->SetSilent(true);
    boxes.clear();
    d.OnDetectHeight();
    EXPECT_EQ(boxes, Lines{"超时！"}) << "a time-out says so";
    EXPECT_TRUE(d.m_detect->isEnabled());
}

}  // namespace
