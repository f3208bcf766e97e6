// The main frame's ink alarm record as the ink path dialog clears it.

#include "shell/FrameInkAlarms.h"

#include <gtest/gtest.h>

#include "shell/InkAlarmState.h"

namespace {

// The alarms object works on the caller's record, so clears show in `state` itself. Kind 1 reads
// mainPumpOvertime and kind 4 sensorShortCircuit; the set wasteTankFull shows under none of kinds
// 2, 3 and 5, yet Reset clears it too, whereas ClearFlag(4) leaves the pump flag set.
TEST(FrameInkAlarms, KindsAreThePumpAndSensorFlagsOfTheRecord) {
    InkAlarmState state;
    state.lastInkByte0 = 0x41;
    state.mainPumpOvertime = 1;
    state.sensorShortCircuit = 1;
    state.wasteTankFull = 1;
    FrameInkAlarms alarms(state);
    EXPECT_EQ(alarms.SourceByte(), 0x41);
    EXPECT_TRUE(alarms.Flag(1));
    EXPECT_FALSE(alarms.Flag(2));
    EXPECT_FALSE(alarms.Flag(3));
    EXPECT_TRUE(alarms.Flag(4));
    EXPECT_FALSE(alarms.Flag(5));
    alarms.ClearFlag(4);
    EXPECT_EQ(state.sensorShortCircuit, 0);
    EXPECT_EQ(state.mainPumpOvertime, 1);
    alarms.Reset();
    EXPECT_EQ(state.mainPumpOvertime, 0);
    EXPECT_EQ(state.wasteTankFull, 0);
}

}  // namespace
