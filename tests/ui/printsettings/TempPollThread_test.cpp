#include "ui/printsettings/TempPollThread.h"

#include <gtest/gtest.h>

#include <chrono>

#include "device/SilentBoard.h"
#include "platform/Clock.h"

namespace {

// The sheet's OK stops the poll: with a board that never answers, the stop
// must not wait out the head's reply wait. The clock runs 200 times slow,
// so the half-second wait would last 100 real seconds; the stop is given 30.
TEST(TempPollThreadTest, AStopWakesTheWaitForAnAnswerThatNeverComes) {
    platform::ScopedClockScale slow(0.005);
    HeadTempModel::Layout layout;
    layout.channels = {{0}, {1}, {2}, {3}};
    SilentBoard board;
    int delivered = 0;
    {
        TempPollThread poll;
        poll.Start(HeadTempModel::FromLayout(layout), &board,
                   [&](const HeadTempModel::ShownRows&) { ++delivered; });
        ASSERT_TRUE(board.asked.Wait());
        EXPECT_TRUE(ReturnsWithin([&] { poll.Stop(); }, std::chrono::seconds(30)));
        EXPECT_FALSE(poll.IsRunning());
    }
    EXPECT_EQ(delivered, 0);  // stopped half way through its first cycle
}

}  // namespace
