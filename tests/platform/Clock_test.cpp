#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using platform::Clock;

TEST(Clock, ScaleSpeedsSleepsAndTheProgramTime) {
    const int64_t before = Clock::NowMs();
    {
        platform::ScopedClockScale fast(50.0);
        const auto realStart = std::chrono::steady_clock::now();
        const int64_t start = Clock::NowMs();
        Clock::Sleep(1000);  // 20 ms of real time
        const auto real = std::chrono::steady_clock::now() - realStart;
        EXPECT_GE(Clock::NowMs() - start, 1000);
        EXPECT_LT(real, std::chrono::milliseconds(800));
    }
    EXPECT_EQ(Clock::Scale(), 1.0);
    // Changing the scale never moves the program time back.
    EXPECT_GE(Clock::NowMs(), before + 1000);
}

TEST(Clock, RefusesScalesThatStopTime) {
    platform::ScopedClockScale broken(0.0);
    EXPECT_EQ(Clock::Scale(), 1.0);
}

}  // namespace
