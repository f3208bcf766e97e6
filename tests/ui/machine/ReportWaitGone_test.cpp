// A machine dialog's wait for the board's report on a step it takes (the
// lift's travel measurement, the Z axis reset) ends once the machine goes
// offline, with the dialog's word that the step did not end, rather than
// holding the dialog busy for the rest of its bound with no board to report.

#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "ui/machine/CCarriageCtrl.h"
#include "ui/machine/CZxisControl.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint8_t kStateOffline = 0;
constexpr uint8_t kStateReady = 2;
constexpr int kStrTravelFailed = 4153;

TEST_F(MachineStandInTest, AReportsWaitEndsWhenTheMachineGoesOffline) {
    struct Case {
        const char* name;
        int boundMs;       // the wait's own bound
        std::string word;  // what the dialog says of the step
        std::function<void()> press;
    };
    // Opened while the board answers.
    CCarriageCtrl lift(&frame);
    CZxisControl beam(&frame);
    const Case cases[] = {
        {"the lift's travel measurement", CCarriageCtrl::kTravelWaitMs,
         platform::LoadStringRes(kStrTravelFailed), [&] { lift.m_detectTravel->click(); }},
        {"the Z axis reset", CZxisControl::kResetWaitMs, "超时！", [&] { beam.m_reset->click(); }},
    };
    const platform::ScopedClockScale fast(100);
    for (const Case& c : cases) {
        frame.state = kStateReady;
        boxes.clear();
        sim->SetSilent(true);
        // The device drops while the dialog waits for the step's report.
        QTimer::singleShot(0, [this] { frame.state = kStateOffline; });
        const int64_t start = platform::Clock::NowMs();
        c.press();
        const int64_t waited = platform::Clock::NowMs() - start;
        EXPECT_LT(waited, c.boundMs / 2) << c.name << ": the wait held on with the machine offline";
        EXPECT_EQ(boxes, Lines{c.word}) << c.name;
        sim->SetSilent(false);
    }
    EXPECT_TRUE(lift.isEnabled() && beam.isEnabled()) << "the dialogs usable again";
}

}  // namespace
