#include "ui/headwave/VoltagePollThread.h"

#include <gtest/gtest.h>

#include <chrono>

#include "device/SilentBoard.h"
#include "platform/Clock.h"

namespace {

// Closing the voltage dialog stops the poll: with a board that never
// answers, the stop must not wait out the query's reply wait. The clock
// runs 200 times slow, so the half-second wait would last 100 real seconds;
// the stop is given 30.
TEST(VoltagePollThreadTest, AStopWakesTheWaitForAnAnswerThatNeverComes) {
    platform::ScopedClockScale slow(0.005);
    SilentBoard board;
    int delivered = 0;
    {
        headwave::VoltagePollThread poll(&board, [&](const auto&) { ++delivered; });
        poll.Start({0, 1, 2, 3});
        ASSERT_TRUE(board.asked.Wait());
        EXPECT_TRUE(ReturnsWithin([&] { poll.Stop(); }, std::chrono::seconds(30)));
        EXPECT_FALSE(poll.Running());
    }
    EXPECT_EQ(delivered, 0);
}

}  // namespace
