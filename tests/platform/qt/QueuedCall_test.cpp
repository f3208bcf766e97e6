// Work a thread hands to the user-interface thread through Qt's queue: the
// work reads what the thread made for it, and whichever thread lets it go
// last frees it. Qt orders both with locks ThreadSanitizer cannot see (Qt is
// not built with it): under ThreadSanitizer these tests fail with a race
// unless the hand-over is told.

#include "platform/qt/QueuedCall.h"

#include <gtest/gtest.h>

#include <QObject>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/QtTestApp.h"

namespace {

using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

TEST(QueuedCallTest, PostedWorkReadsWhatItsThreadMadeAndIsFreedOnEitherThread) {
    QObject context;
    constexpr int kPosts = 20;
    std::atomic<int> ran{0};
    std::vector<std::string> seen;
    std::thread poster([&context, &ran, &seen] {
        for (int i = 0; i < kPosts; ++i)
            platform::qt::PostQueued(&context, [text = std::string(64, char('a' + i)), &ran, &seen] {
                seen.push_back(text);
                ++ran;
            });
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return ran.load() == kPosts; }));
    poster.join();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[i], std::string(64, char('a' + i))) << i;
}

TEST(QueuedCallTest, AWaitedCallsResultIsTheCallersToRead) {
    QObject context;
    std::string result;
    std::atomic<bool> returned{false};
    std::thread caller([&context, &result, &returned] {
        std::string answer;
        platform::qt::RunQueuedAndWait(&context, [&answer] { answer = std::string(64, 'x'); });
        result = answer;
        returned = true;
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return returned.load(); }));
    caller.join();
    EXPECT_EQ(result, std::string(64, 'x'));
}

// A worker posts its updates and then ends; a test that has seen the end
// reads what the updates wrote once it drained the queue, however far the
// event loop had got: also what an update posted in turn, and nothing is
// left for a later read to find changed.
TEST(QueuedCallTest, TheDrainedQueueHoldsNothingAThreadPostedBeforeItsEnd) {
    QObject context;
    std::vector<int> ran;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            platform::qt::PostQueued(&context, [&ran, &context, i] {
                ran.push_back(i);
                if (i == 2) platform::qt::PostQueued(&context, [&ran] { ran.push_back(3); });
            });
        ended = true;
    });
    // The end is seen before the loop ran a single post.
    worker.join();
    ASSERT_TRUE(ProcessEventsUntil([&] { return ended.load(); }));
    EXPECT_TRUE(ran.empty()) << "a wait whose condition already held ran the posts";
    DrainUiQueue();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    DrainUiQueue();
    EXPECT_EQ(ran.size(), 4u) << "nothing ran twice";
}

}  // namespace
