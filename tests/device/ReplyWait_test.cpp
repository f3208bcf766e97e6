// A query's wait for the board's answer: only an answer of its own codes,
// come after it registered, ends it. Posting is synchronous, so whether an
// answer woke a wait shows at once in the wait's event.

#include "device/ReplyWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "device/DeviceMessageCode.h"
#include "platform/WaitUntil.h"

namespace {

TEST(ReplyWaitTest, OnlyItsOwnAnswerEndsTheWait) {
    ReplyWait position{MSG_X_POSITION};
    // The travel query's answer, come late.
    ReplyWait::Post(MSG_AXIS_VALUE);
    EXPECT_FALSE(position.Event().TryWait()) << "a foreign answer ended the wait";
    ReplyWait::Post(MSG_X_POSITION);
    EXPECT_TRUE(position.Wait(0));
    EXPECT_FALSE(position.Event().TryWait()) << "one answer ends one wait";
}

TEST(ReplyWaitTest, AnAnswerBeforeTheQueryRegisteredDoesNotCount) {
    ReplyWait::Post(MSG_LAMP_STATUS);
    ReplyWait lamp{MSG_LAMP_STATUS};
    EXPECT_FALSE(lamp.Event().TryWait());
    EXPECT_EQ(ReplyWait::Waiting(MSG_LAMP_STATUS), 1);
}

TEST(ReplyWaitTest, AnyOfSeveralCodesEndsTheWait) {
    struct Case {
        int posted;
        bool wakes;
    };
    const Case kCases[] = {{MSG_ACCESSORY, true}, {MSG_ACCESSORY_22, true},
                           {MSG_MOTION_PARAM, false}, {MSG_INPUTS, false}};
    for (const Case& c : kCases) {
        ReplyWait ack{MSG_ACCESSORY, MSG_ACCESSORY_22};
        ReplyWait::Post(c.posted);
        EXPECT_EQ(ack.Event().TryWait(), c.wakes) << c.posted;
    }
}

TEST(ReplyWaitTest, AWaitLeavesTheRegistryWithItsScope) {
    const int before = ReplyWait::Waiting(MSG_HEAD_TEMP);
    {
        ReplyWait a{MSG_HEAD_TEMP};
        ReplyWait b{MSG_HEAD_TEMP, MSG_HEAD_VOLTAGE};
        EXPECT_EQ(ReplyWait::Waiting(MSG_HEAD_TEMP), before + 2);
        EXPECT_EQ(ReplyWait::Waiting(MSG_HEAD_VOLTAGE), 1);
    }
    EXPECT_EQ(ReplyWait::Waiting(MSG_HEAD_TEMP), before);
    EXPECT_EQ(ReplyWait::Waiting(MSG_HEAD_VOLTAGE), 0);
    ReplyWait::Post(MSG_HEAD_TEMP);  // nobody waits: nothing to wake, nothing kept
    ReplyWait late{MSG_HEAD_TEMP};
    EXPECT_FALSE(late.Event().TryWait());
}

// Two threads wait for different answers; the Y answer comes first and must
// leave the X query waiting: the X thread notes whether its own answer had
// been posted when it woke.
TEST(ReplyWaitTest, TwoWaitersOnDifferentCodesEachTakeTheirOwn) {
    std::atomic<bool> xPosted{false};
    std::atomic<int> xWoke{0};  // 1 after its answer, -1 before it
    std::atomic<bool> yWoke{false};
    std::thread x([&] {
        ReplyWait reply{MSG_X_POSITION};
        if (reply.Wait(30000)) xWoke = xPosted ? 1 : -1;
    });
    std::thread y([&] {
        ReplyWait reply{MSG_Y_POSITION};
        yWoke = reply.Wait(30000);
    });
    ASSERT_TRUE(stelmar_test::WaitUntil([] {
        return ReplyWait::Waiting(MSG_X_POSITION) == 1 && ReplyWait::Waiting(MSG_Y_POSITION) == 1;
    }));
    ReplyWait::Post(MSG_Y_POSITION);
    y.join();
    EXPECT_TRUE(yWoke);
    xPosted = true;
    ReplyWait::Post(MSG_X_POSITION);
    x.join();
    EXPECT_EQ(xWoke, 1) << "the Y answer ended the X query's wait";
}

// The status thread posts without end while queries come and go on other
// threads: each query is ended by its own answer only, and no post touches a
// wait that has gone (the sanitizers watch the second).
TEST(ReplyWaitTest, QueriesComeAndGoWhileTheStatusThreadPosts) {
    std::atomic<bool> stop{false};
    std::thread status([&] {
        while (!stop) {
            ReplyWait::Post(MSG_AXIS_VALUE);
            ReplyWait::Post(MSG_REPLY_354);
        }
    });
    constexpr int kQueries = 2000;
    int foreignWakes = 0;
    for (int i = 0; i < kQueries; ++i) {
        auto query = std::make_unique<ReplyWait>(MSG_X_POSITION);
        if (query->Event().TryWait()) ++foreignWakes;
        auto travel = std::make_unique<ReplyWait>(MSG_AXIS_VALUE);
        ASSERT_TRUE(travel->Wait(30000)) << "its own answer, posted without end, came";
    }
    stop = true;
    status.join();
    EXPECT_EQ(foreignWakes, 0);
}

}  // namespace
