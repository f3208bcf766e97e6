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

}  // namespace
