#pragma once

// The main window offscreen on a fake board, with a PCIe board of the
// current protocol, no lamp control, no power-on flash and none of the
// periodic ink and alarm queries, on a clock fifty times as fast: the
// window made with the board, and the board's initialisation that makes the
// machine ready.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "ShellTestHome.h"
#include "config/CGlobalParam.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"

namespace stelmar_test {

class FakeBoardFrameTest : public ::testing::Test {
protected:
    FakeBoardFrameTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        param->OutputInterface = "UV_PCIE_V3";
        param->OfflineDebugMode = 0;
        param->Intercommunication = 1;
        param->UVLampCtrl = 0;
        param->PowerOnFlash = 0;
        param->PrintVer = 3;
        param->IfQueryMainTankInkLevel = 0;
        param->IfQuerySystemAlarm = 0;
        param->RollerFlatIfInstall = 0;
        param->MediaTypeSwitchIfInstall = 0;
    }
    ~FakeBoardFrameTest() override {
        frame.reset();
        ResetProcessState();
    }

    void Create() {
        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([this] {
            auto fake = std::make_unique<FakeBoard>();
            board = fake.get();
            return fake;
        });
        ASSERT_EQ(frame->OnCreate(), 0);
    }

    // The board reports its initialisation: the machine becomes ready and
    // gets its set-up, which ends with the origin mode.
    void MakeReady() {
        board->Queue(4011);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            const std::vector<std::string> calls = board->Calls();
            return frame->MachineState() == MS_READY && !calls.empty() && calls.back().starts_with("899 ");
        }));
    }

    platform::ScopedClockScale fast{50};
    ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = nullptr;
    std::unique_ptr<CMainFrame> frame;
    FakeBoard* board = nullptr;
};

}  // namespace stelmar_test
