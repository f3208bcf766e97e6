// Every query the machine dialogs make of the board, on a board that has
// gone silent: the operator is told that no answer came (the program's
// time-out box, or the dialog's own failure text where it has one), and a
// field whose value did not come shows a dash, not a number that reads as
// the board's. The table holds each query's site with the road the operator
// takes to it; the source scan checks that every query of ui/machine has a
// row, so a new query without its road fails here.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MachineStandIn.h"
#include "MotionStandIn.h"
#include "QuerySites.h"
#include "platform/Clock.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/CCarriageCtrl.h"
#include "ui/machine/CDlgInkLevelSetup.h"
#include "ui/machine/CDlgVoltKM1024i.h"
#include "ui/machine/CDlgZrnSetup.h"
#include "ui/machine/CFrontBeamAutoControl.h"
#include "ui/machine/CScrapeTolvaneSetup.h"
#include "ui/machine/CSystemSettingMotionControl.h"
#include "ui/machine/CTightenUpSetup.h"
#include "ui/machine/CUVlampContral.h"
#include "ui/machine/CZxisControl.h"
#include "ui/machine/InkAlarms.h"
#include "ui/machine/MotionPageIds.h"

namespace {

using Lines = std::vector<std::string>;

std::string TimeOut() { return platform::LoadStringRes(platform::text::kTimeOut); }
const QString kDash = QStringLiteral("-");

// An ink alarm record with every kind raised, so that a clear asks for each.
class RaisedAlarms : public InkAlarms {
public:
    bool Flag(int) const override { return true; }
    void ClearFlag(int) override {}
    void Reset() override {}
    uint8_t SourceByte() const override { return 1; }
};

class MachineNoAnswerSweep : public MachineStandInTest {
public:
    // What the roads below reach.
    using MachineStandInTest::F;
    using MachineStandInTest::pcie;
    using MachineStandInTest::Sent;
    using MachineStandInTest::sim;
    using MachineTestBase::board;
    using MachineTestBase::boxes;
    using MachineTestBase::frame;
    using MachineTestBase::param;

    MachineNoAnswerSweep() {
        param->CarriageMmPerPulse = 0.01;
        param->MmPerPulseZ = 0.01;
        param->PrinterSeries = "TVQ";
        TwoKm1024iPairs(*param);
        param->IfQueryMainTankInkLevel = 1;
        param->InkLevelValidList = {"K"};
        param->InkLevelBitList = {0};
    }
    // The board goes silent; the program's clock runs fast from here, so
    // that its waits for answers that do not come end at once (an answer
    // that comes gets the program's own pace until then).
    void Silence() {
        sim->SetSilent(true);
        board.silent = true;
        boxes.clear();
        fast.emplace(5000);
    }
    void Speak() {
        fast.reset();
        sim->SetSilent(false);
        board.silent = false;
    }
    std::optional<platform::ScopedClockScale> fast;
};

struct Road {
    const char* site;
    const char* road;  // what the operator does
    std::function<void(MachineNoAnswerSweep&)> run;
};

const Road kRoads[] = {
    {"ui/machine/CCarriageCtrl.cpp:CCarriageCtrl::QueryTravel", "opens the lift dialog",
     [](MachineNoAnswerSweep& t) {
         t.Silence();
         CCarriageCtrl d(&t.frame);
         EXPECT_EQ(t.boxes, Lines{TimeOut()}) << "once, for both queries";
         EXPECT_EQ(d.m_travel->text(), kDash);
         EXPECT_EQ(d.m_current->text(), kDash);
     }},
    {"ui/machine/CCarriageCtrl.cpp:CCarriageCtrl::QueryHeight", "presses 查询位置",
     [](MachineNoAnswerSweep& t) {
         CCarriageCtrl d(&t.frame);
         ASSERT_EQ(d.m_current->text(), "50.00");
         t.Silence();
         d.m_query->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
         EXPECT_EQ(d.m_current->text(), kDash) << "an earlier answer is not left as the lift's now";
     }},
    {"ui/machine/CCarriageCtrl.cpp:CCarriageCtrl::OnDetectHeight", "presses 自动测高",
     [](MachineNoAnswerSweep& t) {
         CCarriageCtrl d(&t.frame);
         t.Silence();
         d.m_detectHeight->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
         EXPECT_TRUE(d.m_detectHeight->isEnabled());
     }},
    {"ui/machine/CZxisControl.cpp:CZxisControl::OnDetectHeight", "presses the beam dialog's 测高",
     [](MachineNoAnswerSweep& t) {
         CZxisControl d(&t.frame);
         t.Silence();
         d.m_detect->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
     }},
    {"ui/machine/CScrapeTolvaneSetup.cpp:CScrapeTolvaneSetup::OnBottom", "presses the lift's bottom",
     [](MachineNoAnswerSweep& t) {
         CScrapeTolvaneSetup d(&t.frame);
         t.Silence();
         t.Sent();
         d.m_bottom->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
         EXPECT_EQ(t.Sent(), Lines{MachineNoAnswerSweep::F("55 20 05 13 F0 03")}) << "the query, no move";
     }},
    {"ui/machine/CScrapeTolvaneSetup.cpp:CScrapeTolvaneSetup::OnLeft", "presses the carriage's left",
     [](MachineNoAnswerSweep& t) {
         CScrapeTolvaneSetup d(&t.frame);
         t.Silence();
         t.Sent();
         d.m_left->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
         EXPECT_EQ(t.Sent(), Lines{MachineNoAnswerSweep::F("55 20 05 13 F0 00")}) << "the query, no move";
     }},
    {"ui/machine/TensionBoard.cpp:TensionBoard::Read", "refreshes the torque and the status",
     [](MachineNoAnswerSweep& t) {
         CTightenUpSetup d(&t.frame);
         d.m_refreshFront->click();
         ASSERT_TRUE(t.boxes.empty());
         ASSERT_NE(d.m_frontTorque->text(), kDash);
         t.Silence();
         d.m_refreshFront->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
         EXPECT_EQ(d.m_frontTorque->text(), kDash) << "an earlier answer is not left as the torque now";
         t.boxes.clear();
         d.m_refreshStatus->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
         EXPECT_EQ(d.m_gearStatus->text(), kDash);
     }},
    {"ui/machine/TensionBoard.cpp:TensionBoard::SetAwaited", "sets the rear torque",
     [](MachineNoAnswerSweep& t) {
         CTightenUpSetup d(&t.frame);
         t.Silence();
         d.m_torqueSet->setText("50");
         d.m_setTorque->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
     }},
    // A fan switch is not answered for: its wait only keeps the board's
    // acknowledgement off the next read. A silent board says nothing here
    // and holds nothing up.
    {"ui/machine/TensionBoard.cpp:TensionBoard::SetFan", "closes the fans",
     [](MachineNoAnswerSweep& t) {
         CTightenUpSetup d(&t.frame);
         t.Silence();
         t.Sent();
         d.m_closeFans->click();
         EXPECT_TRUE(t.boxes.empty());
         EXPECT_FALSE(t.Sent().empty());
         EXPECT_TRUE(d.isEnabled());
     }},
    {"ui/machine/UvLampBoard.cpp:UvLampBoard::Query", "refreshes the lamp dialog",
     [](MachineNoAnswerSweep& t) {
         t.frame.device = &t.board;  // the lamp's own answers
         t.board.lamp = {3, 40, 0};
         t.param->UVVersion = 0;
         CUVlampContral d(&t.frame);
         ASSERT_EQ(d.m_rightState->text(), "40% POWER");
         t.Silence();
         d.m_refresh->click();
         EXPECT_EQ(t.boxes, Lines{platform::LoadStringRes(11)});
         EXPECT_EQ(d.m_rightState->text(), kDash) << "not OFF: the lamp's state is not known";
         EXPECT_EQ(d.m_leftState->text(), kDash);
     }},
    {"ui/machine/CDlgZrnSetup.cpp:CDlgZrnSetup::OnRoller", "raises a pressure roller",
     [](MachineNoAnswerSweep& t) {
         CDlgZrnSetup d(&t.frame);
         t.Silence();
         d.m_rollerButtons[0]->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
     }},
    {"ui/machine/CDlgInkLevelSetup.cpp:CDlgInkLevelSetup::ReadInkParameters", "presses the ink path's read",
     [](MachineNoAnswerSweep& t) {
         RaisedAlarms alarms;
         CDlgInkLevelSetup d(&t.frame, &alarms);
         ASSERT_EQ(d.m_current[0]->text(), "0");
         t.Silence();
         d.m_read->click();
         EXPECT_EQ(t.boxes, Lines{platform::LoadStringRes(62028)});
         for (QLabel* current : d.m_current) EXPECT_EQ(current->text(), kDash);
     }},
    {"ui/machine/CDlgInkLevelSetup.cpp:CDlgInkLevelSetup::ClearInkErrors", "clears the ink errors",
     [](MachineNoAnswerSweep& t) {
         RaisedAlarms alarms;
         CDlgInkLevelSetup d(&t.frame, &alarms);
         t.Silence();
         d.m_clear->click();
         EXPECT_EQ(t.boxes, Lines{platform::LoadStringRes(62028)});
     }},
    {"ui/machine/CFrontBeamAutoControl.cpp:CFrontBeamAutoControl::QueryBeam", "raises the front beam",
     [](MachineNoAnswerSweep& t) {
         t.frame.device = &t.board;  // a board with the beam's commands
         t.Silence();
         CFrontBeamAutoControl d(&t.frame);
         EXPECT_EQ(d.m_state->text(), no_answer::StatusText()) << "said in the state line";
         d.m_raise->click();
         EXPECT_EQ(d.m_state->text(), no_answer::StatusText());
         EXPECT_TRUE(t.boxes.empty());
     }},
    {"ui/machine/CDlgVoltKM1024i.cpp:CDlgVoltKM1024i::QueryPairVoltages", "refreshes the pair's voltages",
     [](MachineNoAnswerSweep& t) {
         CDlgVoltKM1024i d(&t.frame);
         ASSERT_NE(d.m_current[0][0]->text(), kDash);
         t.Silence();
         d.m_refresh->click();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
         for (int c = 0; c < 2; ++c)
             for (int ch = 0; ch < 3; ++ch)
                 EXPECT_EQ(d.m_current[c][ch]->text(), kDash) << "not 0.0, nor the last answer";
     }},
};

// The motion page's exchanges, on its own stand-in: each says that setting
// or reading failed, and a query leaves its fields empty.
class MotionNoAnswerSweep : public MotionStandIn {
protected:
    void Open(const std::string& type) {
        page = OpenMotionPage(type);
        sim->SetSilent(true);
        boxes.clear();
        fast.emplace(1000);
    }
    void TearDown() override {
        page.reset();
        MotionStandIn::TearDown();
    }
    std::unique_ptr<CSystemSettingMotionControl> page;
    std::optional<platform::ScopedClockScale> fast;
};

struct MotionRoad {
    const char* site;
    const char* board;
    int button;
    std::vector<int> fields;  // emptied by a query
};

// "设置失败", which the page says for a read as for a set.
constexpr int kSetFailed = 4159;

const MotionRoad kMotionRoads[] = {
    {"ui/machine/MotionExchange.cpp:MotionExchange::QueryCompensation", "UV_PCIE_V3", motion_page::kXQuery,
     {motion_page::kXLeft, motion_page::kXRight}},
    {"ui/machine/MotionExchange.cpp:MotionExchange::SetCompensation", "UV_PCIE_V3", motion_page::kXSet, {}},
    {"ui/machine/MotionExchange.cpp:MotionExchange::QuerySpeeds", "UV_USB", motion_page::kXSpeedQuery,
     {motion_page::kXSpeedFirst}},
    {"ui/machine/MotionExchange.cpp:MotionExchange::SetSpeeds", "UV_USB", motion_page::kXSpeedSet, {}},
};

TEST(MachineNoAnswerSweepTable, EveryQueryOfTheMachineDialogsHasARoad) {
    std::set<std::string> rows;
    for (const Road& r : kRoads) EXPECT_TRUE(rows.insert(r.site).second) << r.site;
    for (const MotionRoad& r : kMotionRoads) EXPECT_TRUE(rows.insert(r.site).second) << r.site;
    stelmar_test::ExpectEverySiteHasARow(stelmar_test::QuerySites({"ui/machine"}), rows);
}

TEST_F(MachineNoAnswerSweep, EachDialogSaysThatNoAnswerCame) {
    for (const Road& r : kRoads) {
        SCOPED_TRACE(std::string(r.site) + ": " + r.road);
        Speak();
        frame.device = pcie.get();
        boxes.clear();
        r.run(*this);
    }
}

TEST_F(MotionNoAnswerSweep, EachExchangeOfTheMotionPageSaysThatNoAnswerCame) {
    for (const MotionRoad& r : kMotionRoads) {
        SCOPED_TRACE(r.site);
        Open(r.board);
        for (int id : r.fields) page->Edit(id)->setText("7");
        // The speed tables are hidden in the page as built: their buttons'
        // own handlers are what a shown table would run.
        QPushButton* button = page->Button(r.button);
        if (button->isEnabled())
            button->click();
        else if (r.button == motion_page::kXSpeedQuery)
            page->OnQuerySpeeds(false);
        else
            page->OnSetSpeeds(false);
        ASSERT_FALSE(boxes.empty());
        // A speed table's set names the first speed it could not set.
        const std::string failed = platform::LoadStringRes(kSetFailed);
        EXPECT_EQ(boxes.back(), r.button == motion_page::kXSpeedSet ? "X0" + failed : failed);
        for (int id : r.fields) EXPECT_EQ(page->Edit(id)->text(), "") << "no number the board did not give";
        page.reset();
        fast.reset();
        StopBoard();
    }
}

}  // namespace
