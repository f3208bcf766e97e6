// The store's lock taken again on a thread that holds it: a save inside a
// dialog's write scope, a copy inside a read scope. It takes nothing more,
// the scopes' watcher sees the outermost write scope only, and a write
// scope begun inside a read scope of its own thread stops the program with
// its reason instead of waiting on itself for ever.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "config/StoreLock.h"

namespace {

TEST(StoreLock, ScopesNestedOnOneThreadTakeNothingMoreAndTheWatcherSeesTheOutermost) {
    std::vector<std::string> seen;
    StoreLock::Watch([&](bool begins) { seen.push_back(begins ? "begins" : "ends"); });
    {
        const auto write = StoreLock::Write();
        {
            const auto again = StoreLock::Write();
            const auto read = StoreLock::Read();
            const auto readAgain = StoreLock::Read();
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"begins"})) << "an inner scope is not a scope of its own";
    }
    {
        const auto read = StoreLock::Read();
        const auto readAgain = StoreLock::Read();
    }
    StoreLock::Watch({});
    EXPECT_EQ(seen, (std::vector<std::string>{"begins", "ends"}));

    // Given back whole: another thread takes the write lock after them.
    bool taken = false;
    std::thread other([&] {
        const auto write = StoreLock::Write();
        taken = true;
    });
    other.join();
    EXPECT_TRUE(taken);
}

TEST(StoreLockDeathTest, AWriteBegunInsideAReadOfTheSameThreadStopsWithItsReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const auto read = StoreLock::Read();
            const auto write = StoreLock::Write();
        },
        "write scope begun inside a read scope");
}

}  // namespace
