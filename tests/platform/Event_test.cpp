/*
 * Checks auto-reset and manual-reset events, alone and through WaitAny, with real threads and the
 * steady clock. A wait of 0 serves as a probe of the current state; on an auto-reset event a
 * successful probe also takes the signal, so the order of the expectations matters.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/WaitUntil.h"

namespace {

using platform::Event;
using platform::kWaitTimeout;
using platform::WaitAny;

TEST(Event, AutoResetReleasesOneWaiterPerSet) {
    Event event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();  // a set with no waiter stays until a wait takes it
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));

    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (event.Wait(5000)) ++released;
        });
    }
    // Returns the count itself, not whether the wait succeeded, so too few and too many releases
    // both fail the comparison.
    auto releasedWithin = [&](int count) {
        stelmar_test::WaitUntil([&] { return released >= count; });
        return released.load();
    };
    for (int n = 1; n <= 3; ++n) {
        event.Set();
        EXPECT_EQ(releasedWithin(n), n);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(released, n);  // one per set, no more
    }
    for (auto& t : waiters) t.join();
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, ManualResetReleasesEveryWaiterUntilReset) {
    Event event(true);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (event.Wait(5000)) ++released;
        });
    }
    // The set may come before some threads have begun to wait; they still pass, because the event
    // stays set until Reset.
    event.Set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released, 3);
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
    // The second argument is the initial state: this event starts out set.
    EXPECT_TRUE(Event(true, true).Wait(0));
}

TEST(Event, WaitEndsAtTheTimeOut) {
    Event event;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(Event, WaitAnyTakesOnlyTheFirstSignalledEvent) {
    Event a, b, c(true);
    b.Set();
    c.Set();
    EXPECT_EQ(WaitAny({&a, &b, &c}, 0), 1);
    // The first call took b's signal, so index 2, the manual c, is now the first one set.
    EXPECT_EQ(WaitAny({&a, &b, &c}, 0), 2);
    EXPECT_TRUE(c.Wait(0));  // manual: still set
    c.Reset();
    EXPECT_EQ(WaitAny({&a, &b, &c}, 20), kWaitTimeout);
}

TEST(Event, WaitAnyWakesOnASetFromAnotherThread) {
    Event a, b;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        b.Set();
    });
    EXPECT_EQ(WaitAny({&a, &b}, 5000), 1);
    setter.join();
    // The wake-up in WaitAny used up b's signal.
    EXPECT_FALSE(b.Wait(0));
}

TEST(Event, TimeOutsFollowTheClockScale) {
    platform::ScopedClockScale fast(100.0);
    Event event;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(3000));  // 30 ms of real time
    EXPECT_EQ(WaitAny({&event}, 2000), kWaitTimeout);
    // At scale 100 the waits take about 30 + 20 = 50 ms; unscaled they would take 5000 ms, so this
    // bound tells the two apart with room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

}  // namespace
