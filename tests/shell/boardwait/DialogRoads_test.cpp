// The roads to the waits of the dialogs and panes that move the machine:
// the lift dialog's travel measurement, the Z axis reset, the scraper
// set-up's carriage move, the motion page's lowest carriage height, the
// print settings' move to a height, the X-Y motor calibration's move. Each
// window is opened as the operator opens it from the main window; its wait
// runs on the window's thread, pumping the events, and the sweep acts from
// inside it (WaitCase::Press). What the window shows once the wait ended is
// each road's own check: no number shown that the board did not answer, the
// window's word that the board did not answer, the window usable again.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardWaitCase.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/PropertySheet.h"
#include "ui/calibration/CXyMotorCaliDlg.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/CCarriageCtrl.h"
#include "ui/machine/CScrapeTolvaneSetup.h"
#include "ui/machine/CSystemSettingMotionControl.h"
#include "ui/machine/CZxisControl.h"
#include "ui/machine/MotionPageIds.h"
#include "ui/printsettings/CPrintSetupPro.h"

namespace {

using namespace board_wait_sweep;
using motion_page::kMinHeight;
using motion_page::kMinHeightSet;

// The lift's motion frames: the opcode of the travel measurement (3249).
constexpr uint16_t kOpLiftTravel = 0x1302;
// A motion parameter of the main controller (352, group 4 item 6: the
// carriage's lowest height), by its group.
constexpr uint16_t kOpMotionParam = 0x8160;
constexpr int kGroupMotion = 4;

std::string TimeOutText() { return platform::LoadStringRes(platform::text::kTimeOut); }

bool Shown(WaitCase& c, const std::string& text) {
    const std::vector<std::string> shown = c.boxes.Shown();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// Opens the dialog of the class with the main window's command and runs the
// road's part inside it.
auto InDialog(int command, const char* className) {
    return [command, className](WaitCase& c, const std::function<void()>& inside) {
        EXPECT_TRUE(c.InDialog(command, className, [&](QDialog&) { inside(); }))
            << "the command " << command << " opened no " << className;
    };
}

template <class Dialog>
Dialog& Window(WaitCase& c) {
    auto* d = qobject_cast<Dialog*>(c.window);
    EXPECT_NE(d, nullptr);
    return *d;
}

QPushButton* ButtonCaptioned(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// ---- the lift dialog: Measure travel ------------------------------------------------

void MeasureTravel(WaitCase& c) {
    auto& d = Window<CCarriageCtrl>(c);
    const QString travelBefore = d.m_travel->text();
    c.trap->Arm(MainFrame(kOpLiftTravel, kAxisLift));
    c.Press([&] { d.m_detectTravel->click(); });
    // What the dialog showed of the lift before, as the board answered it.
    d.setProperty("travelBefore", travelBefore);
}

void TravelNotMeasured(WaitCase& c, Ending) {
    auto& d = Window<CCarriageCtrl>(c);
    EXPECT_TRUE(Shown(c, platform::LoadStringRes(4153))) << "the dialog says the travel was not measured: "
                                                          << c.AllBoxes();
    EXPECT_EQ(d.m_travel->text(), d.property("travelBefore").toString())
        << "no travel shown that the board did not tell";
    EXPECT_TRUE(d.isEnabled() && d.m_detectTravel->isEnabled()) << "the dialog usable again";
}

const RoadRegistration kLiftTravel("ui/machine/CCarriageCtrl.cpp:CCarriageCtrl::OnDetectTravel",
                                   Road{.take = MeasureTravel,
                                        .print = false,
                                        .after = TravelNotMeasured,
                                        .open = InDialog(ID_CARRIAGE_LIFT, "CCarriageCtrl")});

// ---- the Z axis dialog: Reset ------------------------------------------------------------

void ResetTheBeam(WaitCase& c) {
    auto& d = Window<CZxisControl>(c);
    c.trap->Arm(CommandFrame(CMD_BEAM_RESET));
    c.Press([&] { d.m_reset->click(); });
}

void BeamResetNotAnswered(WaitCase& c, Ending) {
    auto& d = Window<CZxisControl>(c);
    EXPECT_TRUE(Shown(c, TimeOutText())) << "the dialog says the board did not answer: " << c.AllBoxes();
    EXPECT_TRUE(d.isEnabled() && d.m_reset->isEnabled()) << "the dialog usable again";
}

const RoadRegistration kBeamReset("ui/machine/CZxisControl.cpp:CZxisControl::OnReset",
                                  Road{.take = ResetTheBeam,
                                       .print = false,
                                       .after = BeamResetNotAnswered,
                                       .open = InDialog(ID_BEAM_CONTROL, "CZxisControl")});

// ---- the scraper set-up: the carriage to the right -------------------------------

// The machine has the cleaning unit the set-up drives (the model ships
// without it).

void MoveTheCarriageRight(WaitCase& c) {
    auto& d = Window<CScrapeTolvaneSetup>(c);
    c.trap->Arm(MainFrame(kOpAxisMove, kAxisX));
    c.Press([&] { d.m_right->click(); });
}

void ScraperMoveNotAnswered(WaitCase& c, Ending) {
    auto& d = Window<CScrapeTolvaneSetup>(c);
    EXPECT_TRUE(Shown(c, TimeOutText())) << "the dialog says the board did not answer: " << c.AllBoxes();
    EXPECT_TRUE(d.isEnabled() && d.m_right->isEnabled() && d.m_left->isEnabled()) << "the dialog usable again";
}

const RoadRegistration kScraperMove("ui/machine/CScrapeTolvaneSetup.cpp:CScrapeTolvaneSetup::WaitForMove",
                                    Road{.store = [](CGlobalParam& p) { p.TolvCleanIfInstall = 1; },
                                         .take = MoveTheCarriageRight,
                                         .print = false,
                                         .after = ScraperMoveNotAnswered,
                                         .open = InDialog(ID_SCRAPE_SETUP, "CScrapeTolvaneSetup")});

// ---- the motion page of the system settings: the lowest carriage height ---------

CSystemSettingMotionControl* MotionPage(WaitCase& c) {
    auto* sheet = qobject_cast<platform::qt::PropertySheet*>(c.window);
    if (!sheet) return nullptr;
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        if (auto* page = qobject_cast<CSystemSettingMotionControl*>(sheet->GetPage(i))) {
            sheet->SetActivePage(i);
            return page;
        }
    return nullptr;
}

void SetTheLowestHeight(WaitCase& c) {
    CSystemSettingMotionControl* page = MotionPage(c);
    ASSERT_NE(page, nullptr) << "the system settings show no motion page";
    page->Edit(kMinHeight)->setText("5");
    c.trap->Arm(MainFrame(kOpMotionParam, kGroupMotion));
    // Both questions ("set the lowest height?") answered with their OK.
    c.Press([&] { page->Button(kMinHeightSet)->click(); });
}

void LowestHeightNotSet(WaitCase& c, Ending) {
    CSystemSettingMotionControl* page = MotionPage(c);
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> shown = c.boxes.Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), CSystemSettingMotionControl::tr("失败！超时").toStdString())
        << "the page says the board did not answer";
    EXPECT_TRUE(page->isEnabled() && page->Button(kMinHeightSet)->isEnabled()) << "the page usable again";
}

const RoadRegistration kLowestHeight(
    "ui/machine/CSystemSettingMotionControl.cpp:CSystemSettingMotionControl::OnSetMinCarriageHeight",
    Road{.store = [](CGlobalParam& p) { p.IfShowMotinCtrl = 1; },
         .take = SetTheLowestHeight,
         .print = false,
         .after = LowestHeightNotSet,
         .open = InDialog(ID_SYSTEM_LOGIN, "platform::qt::PropertySheet")});

// ---- the print setup pane: move the carriage to the height ------------------------

CPrintSetupPro* SetupPane(WaitCase& c) { return c.frame->findChild<CPrintSetupPro*>(); }

void MoveToTheHeight(WaitCase& c) {
    CPrintSetupPro* pane = SetupPane(c);
    ASSERT_NE(pane, nullptr);
    auto* height = pane->findChild<QLineEdit*>("height");
    auto* set = pane->findChild<QPushButton*>("setHeight");
    ASSERT_TRUE(height && set);
    ASSERT_TRUE(set->isEnabled()) << "the model's carriage is moved from the pane";
    height->setText("5");
    c.trap->Arm(MainFrame(kOpAxisMove, kAxisLift));
    c.Press([&] { set->click(); });
}

void HeightNotReached(WaitCase& c, Ending) {
    CPrintSetupPro* pane = SetupPane(c);
    ASSERT_NE(pane, nullptr);
    auto* current = pane->findChild<QLabel*>("currentHeight");
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(Shown(c, TimeOutText())) << "the pane says the board did not answer: " << c.AllBoxes();
    EXPECT_EQ(current->text(), no_answer::Blank()) << "no height shown that the board did not tell";
    EXPECT_TRUE(pane->isEnabled() && pane->findChild<QPushButton*>("setHeight")->isEnabled())
        << "the pane usable again";
}

const RoadRegistration kMoveToHeight("ui/printsettings/CarriageBoard.cpp:CarriageBoard::MoveToHeight",
                                     Road{.take = MoveToTheHeight,
                                          .print = false,
                                          .after = HeightNotReached,
                                          .open = [](WaitCase&, const std::function<void()>& inside) {
                                              inside();
                                          }});

// ---- the X-Y motor calibration: the X move ------------------------------------------

void CalibrateX(WaitCase& c) {
    auto& d = Window<CXyMotorCaliDlg>(c);
    const int code = d.LeftButton()->isChecked() ? CMD_MOVE_LEFT_BY : CMD_MOVE_RIGHT_BY;
    d.setProperty("pulseBefore", d.XPulseBox()->text());
    c.trap->Arm(CommandFrame(code));
    // "Enough room for the carriage's move?" answered Yes.
    QPushButton* automatic = ButtonCaptioned(d, CXyMotorCaliDlg::tr("自动校准"));
    ASSERT_NE(automatic, nullptr);
    c.Press([&] { automatic->click(); });
}

void XNotCalibrated(WaitCase& c, Ending) {
    auto& d = Window<CXyMotorCaliDlg>(c);
    EXPECT_TRUE(Shown(c, TimeOutText())) << "the dialog says the board did not answer: " << c.AllBoxes();
    EXPECT_EQ(d.XPulseBox()->text(), d.property("pulseBefore").toString()) << "no pulse computed from no move";
    EXPECT_FALSE(d.ApplyButton()->isEnabled()) << "nothing to apply";
    EXPECT_FALSE(d.Busy()) << "the dialog usable again";
}

const RoadRegistration kXyMove("ui/calibration/CXyMotorCaliDlg.cpp:CXyMotorCaliDlg::WaitForMove",
                               Road{.take = CalibrateX,
                                    .print = false,
                                    .after = XNotCalibrated,
                                    .open = InDialog(ID_XY_MOTOR_CALI, "CXyMotorCaliDlg")});

}  // namespace
