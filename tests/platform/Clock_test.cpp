#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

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

int g_wakeFd = -1;

// Keeps the thread it interrupts as a machine that gives it no processor.
void HoldTheThread(int) {
    char byte = 0;
    while (::read(g_wakeFd, &byte, 1) < 0 && errno == EINTR) {
    }
}

// A thread whose sleep has ended and that does not get the processor back:
// the program time waits for it, so that a poller that sleeps between its
// looks finds what came before the program's time-outs run out.
TEST(Clock, ASleeperThatDoesNotWakeHoldsTheProgramTime) {
    int wake[2];
    ASSERT_EQ(::pipe(wake), 0);
    g_wakeFd = wake[0];
    struct sigaction hold {}, previous{};
    hold.sa_handler = HoldTheThread;
    sigemptyset(&hold.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &hold, &previous), 0);
    platform::ScopedClockScale fast(50.0);
    Clock::Sleep(10);
    const int before = Clock::SleepingThreads();
    const int64_t start = Clock::NowMs();
    std::thread poller([] { Clock::Sleep(100); });
    while (Clock::SleepingThreads() == before) std::this_thread::yield();
    ::pthread_kill(poller.native_handle(), SIGUSR1);
    // Five program seconds of real time, in which another thread watches the
    // program time (as a waiter on a time-out does): the sleeper's 100 ms
    // came long ago.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < until) {
        Clock::NowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int64_t passed = Clock::NowMs() - start;
    char byte = 1;
    ASSERT_EQ(::write(wake[1], &byte, 1), 1);
    poller.join();
    EXPECT_LT(passed, 1000) << "the program time ran on past a sleeper that did not wake";
    ::sigaction(SIGUSR1, &previous, nullptr);
    for (int fd : wake) ::close(fd);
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
