// The print setup panes in the main window's docking bars: each bar holds
// its pane, the panes reach the frame's board, and RecreatePanes reloads
// them from the store or makes them anew.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "MachineTestSupport.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CMyCoolBar.h"
#include "shell/PrintSetupPanes.h"
#include "ui/printsettings/CDlgSetupProTab.h"
#include "ui/printsettings/CPrintSetupControl.h"
#include "ui/printsettings/CPrintSetupPro.h"

namespace {

class PrintSetupPanesTest : public ::testing::Test {
protected:
    PrintSetupPanesTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->Intercommunication = 1;
        param->UVLampCtrl = 0;
        param->PowerOnFlash = 0;
        param->IfQueryMainTankInkLevel = 0;
        param->IfQuerySystemAlarm = 0;
        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([this] {
            auto fake = std::make_unique<FakeBoard>();
            board = fake.get();
            return fake;
        });
        EXPECT_EQ(frame->OnCreate(), 0);
    }
    ~PrintSetupPanesTest() override {
        frame.reset();
        ResetProcessState();
    }
    QWidget* Pane(int index) { return frame->CoolBars()[static_cast<std::size_t>(index)]->Pane(); }
    QString Height(QWidget* pane) { return pane->findChild<QLineEdit*>("height")->text(); }

    platform::ScopedClockScale fast{50};
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = nullptr;
    std::unique_ptr<CMainFrame> frame;
    FakeBoard* board = nullptr;
};

TEST_F(PrintSetupPanesTest, EachSetupBarHoldsItsPaneAndThePanesFollowTheStore) {
    ASSERT_NE(qobject_cast<CPrintSetupPro*>(Pane(0)), nullptr);
    ASSERT_NE(qobject_cast<CPrintSetupControl*>(Pane(1)), nullptr);
    auto* tabs = qobject_cast<CDlgSetupProTab*>(Pane(2));
    ASSERT_NE(tabs, nullptr);
    // The tab captions come from the language in use (the built-in Chinese
    // here; the English module reads "Value" and "Control").
    EXPECT_EQ(tabs->Tabs()->tabText(0).toStdString(), "数值");
    EXPECT_EQ(tabs->Tabs()->tabText(1).toStdString(), "控制");

    param->CarriageSetPos = 7.5;
    param->TightenPaperLength = 33;
    PrintSetupPanes::RecreatePanes(*frame, true);
    EXPECT_EQ(Height(Pane(0)), "7.5");
    EXPECT_EQ(Height(Pane(1)), "7.5");
    EXPECT_EQ(tabs->ControlPane()->findChild<QLineEdit*>("tension")->text(), "33");

    QWidget* old = Pane(0);
    param->CarriageSetPos = 9;
    PrintSetupPanes::RecreatePanes(*frame, false);
    QCoreApplication::processEvents();
    EXPECT_NE(Pane(0), old);
    EXPECT_EQ(Height(Pane(0)), "9");
}

TEST_F(PrintSetupPanesTest, ThePanesDriveTheFramesBoard) {
    ASSERT_NE(board, nullptr);
    // The status thread's connect phase resets the board on its own time;
    // the lift's frames are counted once it has.
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return board->Calls().size() >= 2; }));
    board->ClearCalls();
    auto* up = Pane(1)->findChild<QPushButton*>("liftUp");
    emit up->pressed();
    emit up->released();
    EXPECT_EQ(board->Calls(), (std::vector<std::string>{"motion 3240 0 32", "motion 3242 0 32"}));
}

// The control pane's links follow the menu commands they run: the tension
// and ZRN links show disabled on a model of neither roll series, as their
// menu items do, and come back with the series. A disabled link reads as
// plain text, not as a link.
TEST_F(PrintSetupPanesTest, TheControlPanesLinksFollowTheirMenuCommands) {
    auto* tabs = qobject_cast<CDlgSetupProTab*>(Pane(2));
    ASSERT_NE(tabs, nullptr);
    const auto linkStates = [&](QWidget* pane) {
        std::vector<bool> states;
        for (const char* link : {"carriageLink", "zrnLink", "tensionLink"}) {
            const QLabel* label = pane->findChild<QLabel*>(link);
            const bool looksLikeALink = label->text().contains("<a ") &&
                                        label->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse);
            EXPECT_EQ(looksLikeALink, label->isEnabled()) << link << ": " << label->text().toStdString();
            states.push_back(label->isEnabled());
        }
        return states;
    };
    const struct {
        const char* series;
        std::vector<bool> states;
    } cases[] = {
        {"", {true, false, false}}, {"TVQ", {true, false, true}}, {"ZRN", {true, true, true}}};
    for (const auto& c : cases) {
        param->PrinterSeries = c.series;
        PrintSetupPanes::RecreatePanes(*frame, true);
        EXPECT_EQ(linkStates(Pane(1)), c.states) << c.series;
        EXPECT_EQ(linkStates(tabs->ControlPane()), c.states) << c.series;
    }
}

}  // namespace
