/*
 * Checks on live threads that a priority change reaches the kernel's nice value for the calling
 * thread alone, and that higher priorities map to strictly lower nice values, with Normal at 0.
 */
#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace {

using platform::ThreadPriority;

// Linux keeps a nice value per thread, so the thread id is passed.
int CurrentNice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))); }

TEST(ThreadPriority, LoweringAppliesToTheCallingThreadOnly) {
    const int mainNice = CurrentNice();
    int workerNice = 0;
    bool lowered = false;
    std::thread([&] {
        lowered = platform::SetCurrentThreadPriority(ThreadPriority::Idle);
        workerNice = CurrentNice();
    }).join();
    EXPECT_TRUE(lowered);
    EXPECT_EQ(workerNice, platform::NiceValue(ThreadPriority::Idle));
    EXPECT_EQ(CurrentNice(), mainNice);
}

TEST(ThreadPriority, PrioritiesAreOrdered) {
    // Ends one before TimeCritical because each step also looks at p + 1.
    for (int p = static_cast<int>(ThreadPriority::Idle);
         p < static_cast<int>(ThreadPriority::TimeCritical); ++p) {
        EXPECT_GT(platform::NiceValue(static_cast<ThreadPriority>(p)),
                  platform::NiceValue(static_cast<ThreadPriority>(p + 1)));
    }
    EXPECT_EQ(platform::NiceValue(ThreadPriority::Normal), 0);
}

}  // namespace
