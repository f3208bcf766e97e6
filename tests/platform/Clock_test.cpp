#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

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

// A sped-up process that the machine does not run for a second must not find
// a hundred program seconds gone when it runs again: its time-outs would all
// run out under threads that never had the processor. That holds whether the
// heartbeat beats (a thread looked at the clock just before) or rests (no
// thread waited on the clock or looked at it for a while).
class ClockStoppedTest : public ::testing::TestWithParam<int> {};

TEST_P(ClockStoppedTest, ASpedUpProcessThatDoesNotRunSeesLittleProgramTimePass) {
    const int quietMs = GetParam();
    int ready[2], go[2], result[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(result), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::ScopedClockScale fast(100.0);
        Clock::Sleep(100);  // the heartbeat runs
        const int64_t start = Clock::NowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(2);
        const int64_t passed = Clock::NowMs() - start;
        ::_exit(::write(result[1], &passed, sizeof passed) == sizeof passed ? 0 : 3);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::kill(child, SIGCONT);
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int64_t passed = -1;
    ASSERT_EQ(::read(result[0], &passed, sizeof passed), static_cast<ssize_t>(sizeof passed));
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Not stopped, the second would have been 100000 program milliseconds.
    EXPECT_GE(passed, 0);
    EXPECT_LT(passed, 50000);
    for (int fd : {ready[0], ready[1], go[0], go[1], result[0], result[1]}) ::close(fd);
}

// Milliseconds of real time in which the child looks at no clock before it
// is stopped: none (the heartbeat beats), 200 (it rests).
INSTANTIATE_TEST_SUITE_P(Heartbeat, ClockStoppedTest, ::testing::Values(0, 200),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Beating")
                                                    : std::string("Resting");
                         });

// While a lag is behind (a driver call out, the stand-in's work due), the
// sped-up program time stands still; once it has caught up, time moves on.
TEST(Clock, ALagBehindStandsTheSpedUpProgramTimeStill) {
    platform::ScopedClockScale fast(50.0);
    Clock::Sleep(100);  // the heartbeat runs
    platform::ClockLag lag;
    int64_t start = 0;
    {
        platform::ClockLagScope exchange(lag);
        start = Clock::NowMs();
        // A stretch of real time worth five program seconds, spent in the
        // exchange.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(Clock::NowMs(), start);
    }
    Clock::Sleep(1000);
    EXPECT_GE(Clock::NowMs() - start, 1000);
}

// A party that never answers holds the program time for a bounded real time
// only: the program's time-out still runs out.
TEST(Clock, AHoldEndsAfterTheLongestHold) {
    platform::ScopedClockScale fast(50.0);
    Clock::Sleep(100);
    platform::ClockLag lag;
    const auto realStart = std::chrono::steady_clock::now();
    lag.Behind();
    Clock::Sleep(1000);
    EXPECT_GE(std::chrono::steady_clock::now() - realStart, platform::ClockLag::kLongestHold);
    lag.CaughtUp();
}

// Only a sped-up clock waits for lags: the real program's time is the real
// time.
TEST(Clock, ALagChangesNothingAtScaleOne) {
    ASSERT_EQ(Clock::Scale(), 1.0);
    platform::ClockLag lag;
    platform::ClockLagScope exchange(lag);
    const int64_t start = Clock::NowMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(Clock::NowMs() - start, 20);
}

TEST(Clock, RefusesScalesThatStopTime) {
    platform::ScopedClockScale broken(0.0);
    EXPECT_EQ(Clock::Scale(), 1.0);
}

}  // namespace
