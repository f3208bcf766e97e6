// The lamp steps around a print on the older "UV_USB" board: its lamp state
// reaches no reply value, so the steps set no level from a guessed state and
// wait for no answer; the status line says the state was not read. The V3
// boards keep their own lamp powers.

#include <gtest/gtest.h>

#include <memory>

#include "MachineTestSupport.h"

#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "PrintRoadTestSupport.h"
#include "platform/Clock.h"
#include "shell/PrintRoad.h"
#include "shell/ShellCommandCodes.h"

namespace {

using namespace print_road_test;
using Calls = std::vector<std::string>;

class OlderBoardLampStepsTest : public MachineTest {
protected:
    OlderBoardLampStepsTest() {
        ResetPrintRoadGlobals();
        road = std::make_unique<PrintRoad>(*machine, tasks);
        road->SetStatusLine([this](unsigned id) { shown.push_back(id); });
        param->OutputInterface = "UV_USB";
        param->UVLampCtrl = 1;
        param->UvLampType = 0;
        Put(MS_READY, TXT_READY);
        // A board that would answer the lamp query at once.
        board->OnCommand([](int code, const std::vector<int>&) {
            if (code == 5001) ReplyWait::Post(MSG_LAMP_STATUS_LEGACY, g_deviceReply);
        });
    }
    ~OlderBoardLampStepsTest() override {
        road.reset();
        ResetPrintRoadGlobals();
    }

    platform::ScopedClockScale fast{50};
    RecordingTasks tasks;
    std::unique_ptr<PrintRoad> road;
    std::vector<unsigned> shown;
};

TEST_F(OlderBoardLampStepsTest, RestoreAndLowerSetNoLevelFromAnUnreadState) {
    for (int version : {0, 1}) {
        SCOPED_TRACE(version);
        param->UVVersion = version;
        board->ClearCalls();
        shown.clear();
        road->Preparation().RestoreUvLampLevels();
        road->Preparation().LowerUvLampLevels();
        EXPECT_EQ(board->Calls(), Calls{}) << "no lamp query, no lamp level";
        EXPECT_EQ(shown, (std::vector<unsigned>{kStrLampStatusFailed, kStrLampStatusFailed}));
    }
}

TEST_F(OlderBoardLampStepsTest, NoLampControlOrOfflineSaysNothing) {
    param->UVLampCtrl = 0;
    road->Preparation().RestoreUvLampLevels();
    param->UVLampCtrl = 1;
    param->OfflineDebugMode = 1;
    road->Preparation().LowerUvLampLevels();
    EXPECT_TRUE(board->Calls().empty());
    EXPECT_TRUE(shown.empty());
}

}  // namespace
