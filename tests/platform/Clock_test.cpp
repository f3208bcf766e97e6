#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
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
// run out under threads that never had the processor.
TEST(Clock, ASpedUpProcessThatDoesNotRunSeesLittleProgramTimePass) {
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

TEST(Clock, RefusesScalesThatStopTime) {
    platform::ScopedClockScale broken(0.0);
    EXPECT_EQ(Clock::Scale(), 1.0);
}

}  // namespace
