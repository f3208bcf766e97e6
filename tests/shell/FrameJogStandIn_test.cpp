// The main window's jog against the board stand-in: what an arrow key and a
// held toolbar button send reaches the board byte for byte, once per press
// and once per release.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

#include "MachineTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/FrameHex.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CStateView.h"
#include "shell/MainFrameCommandIds.h"

namespace {

using stelmar_test::ProcessEventsUntil;
using Lines = std::vector<std::string>;

// A command frame: 0x55, the unit, the code, the parameters, zero padding
// up to its fifteen bytes (the CRC byte is not compared).
std::string F(const std::string& head) { return ToHex(Hex(head), 15); }

class FrameJogStandInTest : public ::testing::Test {
protected:
    FrameJogStandInTest() {
        ResetProcessState();
        CGlobalParam& p = *CGlobalParam::GetInstance();
        p.OutputInterface = "UV_PCIE_V3";
        p.OutputCardNum = 1;
        p.Intercommunication = 1;
        p.OfflineDebugMode = 0;
        p.UVLampCtrl = 0;
        p.PowerOnFlash = 0;
        p.IfQueryMainTankInkLevel = 0;
        p.IfQuerySystemAlarm = 0;
        p.RollerFlatIfInstall = 0;
        p.MediaTypeSwitchIfInstall = 0;
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([] { return std::make_unique<CKtPCIE>(); });
        EXPECT_EQ(frame->OnCreate(), 0);
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
    }
    ~FrameJogStandInTest() override {
        frame.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        ResetProcessState();
    }

    // The jog frames the board took since the last call (status queries left out).
    Lines Received(std::size_t count) {
        sim->WaitForFrames(0, count, std::chrono::milliseconds(2000));
        Lines list;
        for (const auto& f : sim->Frames(0)) {
            const std::string hex = ToHex(f.bytes, 15);
            if (hex.starts_with("55 20 12 23")) list.push_back(hex);
        }
        sim->ClearFrames();
        return list;
    }

    void Key(QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(frame->m_pStateView, &event);
    }

    platform::ScopedClockScale fast{20};
    stelmar_test::ShellTestHome home;
    TempDeviceFolder devices;
    platform::qt::QtPlatform qt;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameJogStandInTest, ArrowKeysAndTheHeldButtonReachTheBoard) {
    sim->ClearFrames();
    // Left arrow: X axis (0) towards 0, then the X stop (0x80).
    Key(QEvent::KeyPress, Qt::Key_Left);
    Key(QEvent::KeyPress, Qt::Key_Left);  // the same key by a second road
    Key(QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(Received(2), (Lines{F("55 20 12 23 F0 00 00"), F("55 20 12 23 F0 00 80")}));
    EXPECT_EQ(frame->MachineState(), MS_READY);

    // The right jog button held: X axis towards 1 until released.
    auto* right =
        qobject_cast<QToolButton*>(frame->ToolBar(0)->widgetForAction(frame->Action(ID_JOG_RIGHT)));
    ASSERT_NE(right, nullptr);
    emit right->pressed();
    EXPECT_EQ(frame->MachineState(), MS_MOVING);
    emit right->released();
    EXPECT_EQ(Received(2), (Lines{F("55 20 12 23 F0 00 01"), F("55 20 12 23 F0 00 80")}));

    // The Y stop names the Y axis (1).
    Key(QEvent::KeyPress, Qt::Key_Down);
    Key(QEvent::KeyRelease, Qt::Key_Down);
    const Lines y = Received(2);
    ASSERT_EQ(y.size(), 2u);
    EXPECT_TRUE(y[0].starts_with("55 20 12 23 F0 01 0")) << y[0];
    EXPECT_EQ(y[1], F("55 20 12 23 F0 01 80"));
    EXPECT_EQ(frame->MachineState(), MS_READY);
}

}  // namespace
