// The Z-axis reset ends the beam dialog's wait on the board's answer: the V3
// boards answer it with their own code (axis 2 reset), the USB boards with
// the beam's move-done code.

#include "MachineTestSupport.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "shell/DeviceStatusThread.h"
#include "shell/DeviceStatusThreadUsb.h"

namespace {

class StatusBeamResetTest : public MachineTest {
protected:
    StatusBeamResetTest() { g_evtBeamMoveDone.Reset(); }
    ~StatusBeamResetTest() override { g_evtBeamMoveDone.Reset(); }
};

TEST_F(StatusBeamResetTest, TheV3ZAxisResetAnswerEndsTheBeamWait) {
    Put(MS_READY, TXT_READY);
    DeviceStatusThread(*machine).Handle(MSG_AXIS_RESET_Z);
    EXPECT_TRUE(g_evtBeamMoveDone.TryWait());
    EXPECT_EQ(State(), MS_READY);
    EXPECT_TRUE(frame.Posted().empty());

    // The other axes' reset answers are not the beam's.
    for (int code : {MSG_AXIS_RESET_X, MSG_AXIS_RESET_Y, MSG_AXIS_RESET_LIFT}) {
        DeviceStatusThread(*machine).Handle(code);
        EXPECT_FALSE(g_evtBeamMoveDone.TryWait()) << code;
    }
}

TEST_F(StatusBeamResetTest, TheMoveDoneCodeStillEndsItOnBothBoards) {
    DeviceStatusThread(*machine).Handle(5007);
    EXPECT_TRUE(g_evtBeamMoveDone.TryWait());
    DeviceStatusThreadUsb(*machine).Handle(5007);
    EXPECT_TRUE(g_evtBeamMoveDone.TryWait());
}

}  // namespace
