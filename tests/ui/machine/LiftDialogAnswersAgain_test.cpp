// The lift dialog opened while the board was silent shows no travel and no
// height. Once the board answers again, the operator's Query position or
// Measure travel shows them as an opening on an answering board does: the
// lift's travel is asked again, then its position, and the heights the
// dialog moves to are taken within that travel.

#include "ui/machine/CCarriageCtrl.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <ostream>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "ui/common/NoAnswer.h"

namespace {

using Lines = std::vector<std::string>;

struct Press {
    const char* name;
    bool measureTravel;  // 检测行程, else 查询位置
};

void PrintTo(const Press& press, std::ostream* out) { *out << press.name; }

// The stand-in's lift has a travel of 5000 steps and stands at 0: at 0.01 mm
// a step, 50 mm of travel and a height of 50 mm.
class LiftDialogSilentOpening : public MachineStandInTest {
protected:
    LiftDialogSilentOpening() {
        param->CarriageMmPerPulse = 0.01;
        param->UMotorHandMoveDir = 1;
        param->CarriageSetPos = 30;
    }
    // The dialog opened on a silent board; its waits end at once.
    std::unique_ptr<CCarriageCtrl> OpenOnASilentBoard() {
        sim->SetSilent(true);
        std::unique_ptr<CCarriageCtrl> d;
        {
            platform::ScopedClockScale fast(5000);
            d = std::make_unique<CCarriageCtrl>(&frame);
        }
        sim->SetSilent(false);
        return d;
    }
};

class LiftDialogAnswersAgainTest : public LiftDialogSilentOpening, public ::testing::WithParamInterface<Press> {
protected:
    void PressIt(CCarriageCtrl& d) {
        if (GetParam().measureTravel)
            d.m_detectTravel->click();
        else
            d.m_query->click();
    }
};

TEST_P(LiftDialogAnswersAgainTest, ThePressShowsTheTravelAndHeightOnceTheBoardAnswers) {
    const std::unique_ptr<CCarriageCtrl> d = OpenOnASilentBoard();
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(platform::text::kTimeOut)}) << "the opening said so";
    EXPECT_EQ(d->m_travel->text(), no_answer::Blank());
    EXPECT_EQ(d->m_current->text(), no_answer::Blank());
    EXPECT_EQ(d->LiftPosition(), std::nullopt);
    Sent();
    boxes.clear();

    PressIt(*d);
    Lines expected;
    if (GetParam().measureTravel) expected.push_back(F("55 20 02 13 F0 03"));  // measure (3249)
    // The lift's travel (3251), then its position (3245), on axis 3.
    expected.push_back(F("55 20 05 13 F0 03"));
    expected.push_back(F("55 20 00 13 F0 03"));
    EXPECT_EQ(Sent(), expected);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(d->LiftPosition(), 5000u);
    EXPECT_EQ(d->m_travel->text(), "50.00");
    EXPECT_EQ(d->m_current->text(), "50.00") << "as an opening on an answering board shows it";

    // The travel known, a height to go to is taken: 5000 - 3000 steps.
    d->m_goTo->setText("30");
    d->OnGoTo();
    EXPECT_EQ(Sent(), Lines{F("55 20 14 53 F0 03 D0 07 00 00")});
    d->m_query->click();
    EXPECT_EQ(Sent(), Lines{F("55 20 00 13 F0 03")}) << "a travel known is not asked again";
    EXPECT_EQ(d->m_current->text(), "30.00");
}

// Still silent, Query position says once that no answer came and shows no
// number.
TEST_F(LiftDialogSilentOpening, StillSilentQueryPositionSaysSoOnce) {
    const std::unique_ptr<CCarriageCtrl> d = OpenOnASilentBoard();
    sim->SetSilent(true);
    boxes.clear();
    {
        platform::ScopedClockScale fast(5000);
        d->m_query->click();
    }
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(platform::text::kTimeOut)});
    EXPECT_EQ(d->m_travel->text(), no_answer::Blank());
    EXPECT_EQ(d->m_current->text(), no_answer::Blank());
}

INSTANTIATE_TEST_SUITE_P(Presses, LiftDialogAnswersAgainTest,
                         ::testing::Values(Press{"QueryPosition", false}, Press{"MeasureTravel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
