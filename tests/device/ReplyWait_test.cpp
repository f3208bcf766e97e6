// A query's wait for the board's answer: only an answer of its own codes,
// come after it registered, ends it, and the answer's values come with it.
// Posting is synchronous, so whether an answer woke a wait shows at once in
// the wait's event.

#include "device/ReplyWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <source_location>
#include <thread>
#include <vector>

#include "device/DeviceMessageCode.h"
#include "platform/WaitUntil.h"

namespace {

// What a post carries when the case looks only at who wakes.
const DeviceReplyBlock kNoValues{};

TEST(ReplyWaitTest, OnlyItsOwnAnswerEndsTheWait) {
    ReplyWait position{MSG_X_POSITION};
    // The travel query's answer, come late.
    ReplyWait::Post(MSG_AXIS_VALUE, kNoValues);
    EXPECT_FALSE(position.Event().TryWait()) << "a foreign answer ended the wait";
    ReplyWait::Post(MSG_X_POSITION, kNoValues);
    EXPECT_TRUE(position.Wait(0));
    EXPECT_FALSE(position.Event().TryWait()) << "one answer ends one wait";
}

TEST(ReplyWaitTest, AnAnswerBeforeTheQueryRegisteredDoesNotCount) {
    ReplyWait::Post(MSG_LAMP_STATUS, kNoValues);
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
        ReplyWait::Post(c.posted, kNoValues);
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
    ReplyWait::Post(MSG_HEAD_TEMP, kNoValues);  // nobody waits: nothing to wake, nothing kept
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
    ReplyWait::Post(MSG_Y_POSITION, kNoValues);
    y.join();
    EXPECT_TRUE(yWoke);
    xPosted = true;
    ReplyWait::Post(MSG_X_POSITION, kNoValues);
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
            ReplyWait::Post(MSG_AXIS_VALUE, kNoValues);
            ReplyWait::Post(MSG_REPLY_354, kNoValues);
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

// The status thread decodes each answer into its one block (g_deviceReply)
// and posts the code; the next answer overwrites the block, possibly before
// the query that woke reads. Each query reads the values of its own answer.
TEST(ReplyWaitTest, EachQueryReadsItsOwnAnswersValuesThoughTheNextOverwroteTheBlock) {
    struct Case {
        const char* name;
        int code;
        int nextCode;  // the answer decoded before the query reads
        int32_t DeviceReplyBlock::*field;
    };
    const Case kCases[] = {
        {"a position, then the other axis's", MSG_X_POSITION, MSG_Y_POSITION, &DeviceReplyBlock::axisPos0},
        {"a lift height, then a late position", MSG_LIFT_POSITION, MSG_X_POSITION, &DeviceReplyBlock::axisPos3},
        {"a counter, then a travel", MSG_MOTOR_COUNTER, MSG_AXIS_VALUE, &DeviceReplyBlock::counter838},
    };
    for (const Case& c : kCases) {
        ReplyWait query{c.code};
        g_deviceReply.*c.field = 1200;
        ReplyWait::Post(c.code, g_deviceReply);
        g_deviceReply.*c.field = 3400;
        ReplyWait::Post(c.nextCode, g_deviceReply);
        ASSERT_TRUE(query.Wait(0)) << c.name;
        EXPECT_EQ(query.Answer().*c.field, 1200) << c.name << ": read what the next answer wrote";
    }
}

// A query that reads its answer holds it: an answer posted meanwhile to the
// same wait is taken only by its next Answer(), never under the reference
// the query reads through.
TEST(ReplyWaitTest, AnAnswerPostedWhileTheQueryReadsChangesNothingItHolds) {
    DeviceReplyBlock block{};
    ReplyWait query{MSG_HEAD_TEMP};
    block.headTemp[3] = 41;
    ReplyWait::Post(MSG_HEAD_TEMP, block);
    ASSERT_TRUE(query.Wait(0));
    const DeviceReplyBlock& held = query.Answer();
    block.headTemp[3] = 57;
    ReplyWait::Post(MSG_HEAD_TEMP, block);
    EXPECT_EQ(held.headTemp[3], 41);
    EXPECT_EQ(query.Answer().headTemp[3], 57) << "the later answer, once asked for";
    block.headTemp[3] = 0;
    EXPECT_EQ(query.Answer().headTemp[3], 57) << "a copy, not the status thread's block";
}

TEST(ReplyWaitTest, AWaitWithoutAnAnswerReadsZeros) {
    DeviceReplyBlock block{};
    block.axisValue[0] = 777;
    ReplyWait::Post(MSG_AXIS_VALUE, block);  // before the query registered
    ReplyWait travel{MSG_AXIS_VALUE};
    EXPECT_FALSE(travel.Wait(0));
    EXPECT_EQ(travel.Answer().axisValue[0], 0);
}

// The status thread decodes answer after answer into its block while a query
// thread asks and reads, each answer carrying its number in two fields: a
// query reads both fields of one answer, the one it woke for or a later one
// of its own code, never a torn mix (and the sanitizers watch the copies).
TEST(ReplyWaitTest, AQueryOnAnotherThreadReadsOneWholeAnswer) {
    std::atomic<bool> stop{false};
    std::thread status([&] {
        DeviceReplyBlock block{};
        for (int32_t n = 1; !stop; ++n) {
            block.axisPos0 = n;
            block.axisPos1 = -n;
            ReplyWait::Post(MSG_X_POSITION, block);
        }
    });
    int torn = 0;
    for (int i = 0; i < 500; ++i) {
        ReplyWait query{MSG_X_POSITION};
        ASSERT_TRUE(query.Wait(30000));
        const DeviceReplyBlock& answer = query.Answer();
        if (answer.axisPos0 <= 0 || answer.axisPos1 != -answer.axisPos0) ++torn;
    }
    stop = true;
    status.join();
    EXPECT_EQ(torn, 0);
}

// The X travel and the lift's travel share the answer's code; the answer
// names its axis. A late answer of one, or one come while both wait, wakes
// only the wait of its own axis, with its own value.
TEST(ReplyWaitTest, AnAxisWaitTakesTheAnswersOfItsOwnAxisOnly) {
    ReplyWait travel{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisXTravel}};
    ReplyWait lift{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisLiftTravel}};
    DeviceReplyBlock block{};
    block.axisValue[kAxisXTravel] = 280000;
    block.axisValue[kAxisLiftTravel] = 5100;
    block.axisAnswered = kAxisLiftTravel;
    ReplyWait::Post(MSG_AXIS_VALUE, block);
    EXPECT_FALSE(travel.Event().TryWait()) << "the lift's answer ended the travel's wait";
    ASSERT_TRUE(lift.Wait(0));
    EXPECT_EQ(lift.Answer().axisValue[kAxisLiftTravel], 5100);
    block.axisValue[kAxisXTravel] = 284070;
    block.axisAnswered = kAxisXTravel;
    ReplyWait::Post(MSG_AXIS_VALUE, block);
    EXPECT_FALSE(lift.Event().TryWait());
    ASSERT_TRUE(travel.Wait(0));
    EXPECT_EQ(travel.Answer().axisValue[kAxisXTravel], 284070);
    // An axis no query asks for wakes neither.
    block.axisAnswered = 7;
    ReplyWait::Post(MSG_AXIS_VALUE, block);
    EXPECT_FALSE(travel.Event().TryWait());
    EXPECT_FALSE(lift.Event().TryWait());
}

// Queries whose answers the board does not tell apart (a head's voltage
// and all the voltages share one answer) never wait at once: a wait made
// elsewhere for the code registers only once the first wait has ended, so
// the first's answer is not taken for the second's. Waits of one query (made
// at one place) wait together; so do two axis queries, whose answers name
// their axes.
TEST(ReplyWaitTest, QueriesWhoseAnswersShareACodeWaitOneAfterTheOther) {
    struct Case {
        const char* name;
        bool sameQuery;
        int axisA, axisB;  // -1: no axis named
        bool together;
    };
    const Case kCases[] = {
        {"two queries of one code", false, -1, -1, false},
        {"one query from two threads", true, -1, -1, true},
        {"the X travel and the lift", false, kAxisXTravel, kAxisLiftTravel, true},
        {"the lift from two places", false, kAxisLiftTravel, kAxisLiftTravel, false},
    };
    for (const Case& c : kCases) {
        const int code = c.axisA >= 0 ? MSG_AXIS_VALUE : MSG_HEAD_VOLTAGE;
        const auto make = [&](int axis, std::source_location at) {
            return axis >= 0 ? std::make_unique<ReplyWait>(code, ReplyWait::Axis{axis}, at)
                             : std::make_unique<ReplyWait>(code, at);
        };
        const std::source_location here = std::source_location::current();
        auto first = make(c.axisA, here);
        std::atomic<bool> registered{false};
        std::atomic<bool> wokeForTheFirstsAnswer{false};
        std::thread second([&] {
            auto wait = make(c.axisB, c.sameQuery ? here : std::source_location::current());
            registered = true;
            wokeForTheFirstsAnswer = wait->Event().TryWait();
        });
        if (c.together) {
            ASSERT_TRUE(stelmar_test::WaitUntil([&] { return registered.load(); })) << c.name;
        } else {
            // Its answer comes while the second stands behind it, and the
            // second stays behind until the first's wait ends.
            ASSERT_TRUE(stelmar_test::WaitUntil([&] { return ReplyWait::Queued(code) == 1; })) << c.name;
            EXPECT_EQ(ReplyWait::Waiting(code), 1) << c.name;
            DeviceReplyBlock block{};
            block.axisAnswered = c.axisA;
            ReplyWait::Post(code, block);
            EXPECT_TRUE(first->Wait(0)) << c.name;
            EXPECT_FALSE(registered) << c.name << ": the second waits at once with the first";
            first.reset();
            ASSERT_TRUE(stelmar_test::WaitUntil([&] { return registered.load(); })) << c.name;
        }
        second.join();
        EXPECT_FALSE(wokeForTheFirstsAnswer) << c.name;
    }
}

// A wait of this thread lies below a later one on its own stack (a query
// asked from within another's wait): the later one cannot stand behind it,
// and registers at once.
TEST(ReplyWaitTest, ASecondQueryOnTheSameThreadDoesNotStandBehindItsOwnFirst) {
    ReplyWait all{MSG_HEAD_VOLTAGE};
    ReplyWait one{MSG_HEAD_VOLTAGE};
    EXPECT_EQ(ReplyWait::Waiting(MSG_HEAD_VOLTAGE), 2);
}

}  // namespace
