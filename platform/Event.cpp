#include "platform/Event.h"

#include <algorithm>
#include <chrono>

#include "platform/Clock.h"

namespace platform {

// A WaitAny caller registers one of these with every event it waits on; a Set
// wakes it, and it then looks at every event again.
struct Event::Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    bool woken = false;

    void Wake() {
        {
            std::lock_guard lock(mutex);
            woken = true;
        }
        cv.notify_one();
    }
};

namespace {

using SteadyClock = std::chrono::steady_clock;

// The real time point a waiter wakes at to look at the program time again;
// it waits on while the program time has not reached the deadline.
SteadyClock::time_point NextLook(int64_t deadlineMs) {
    return SteadyClock::now() +
           std::chrono::duration_cast<SteadyClock::duration>(Clock::RealTimeUntil(deadlineMs));
}

}  // namespace

Event::Event(bool manualReset, bool initialState)
    : manual_(manualReset), signalled_(initialState) {}

Event::~Event() = default;

void Event::Set() {
    std::vector<Waiter*> waiters;
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
        waiters = anyWaiters_;
        // Wake the waiters under the lock: a WaitAny caller cannot unregister
        // and destroy its waiter meanwhile.
        for (Waiter* w : waiters) w->Wake();
    }
    if (manual_) {
        cv_.notify_all();
    } else {
        cv_.notify_one();
    }
}

void Event::Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool Event::TakeLocked() {
    if (!signalled_) return false;
    if (!manual_) signalled_ = false;
    return true;
}

bool Event::TryWait() {
    std::lock_guard lock(mutex_);
    return TakeLocked();
}

bool Event::Wait(int timeoutMs) {
    std::unique_lock lock(mutex_);
    if (timeoutMs < 0) {
        cv_.wait(lock, [this] { return signalled_; });
        return TakeLocked();
    }
    const int64_t deadline = Clock::NowMs() + timeoutMs;
    while (!signalled_) {
        if (Clock::RealTimeUntil(deadline).count() == 0) return false;
        cv_.wait_until(lock, NextLook(deadline), [this] { return signalled_; });
    }
    return TakeLocked();
}

void Event::AddWaiter(Waiter* waiter) {
    std::lock_guard lock(mutex_);
    anyWaiters_.push_back(waiter);
}

void Event::RemoveWaiter(Waiter* waiter) {
    std::lock_guard lock(mutex_);
    anyWaiters_.erase(std::remove(anyWaiters_.begin(), anyWaiters_.end(), waiter),
                      anyWaiters_.end());
}

int WaitAny(std::span<Event* const> events, int timeoutMs) {
    Event::Waiter waiter;
    for (Event* e : events) e->AddWaiter(&waiter);
    const int64_t deadline = Clock::NowMs() + (timeoutMs < 0 ? 0 : timeoutMs);
    int result = kWaitTimeout;
    for (;;) {
        {
            std::lock_guard lock(waiter.mutex);
            waiter.woken = false;
        }
        for (size_t i = 0; i < events.size() && result == kWaitTimeout; ++i) {
            if (events[i]->TryWait()) result = static_cast<int>(i);
        }
        if (result != kWaitTimeout) break;
        std::unique_lock lock(waiter.mutex);
        if (timeoutMs < 0) {
            waiter.cv.wait(lock, [&] { return waiter.woken; });
        } else if (Clock::RealTimeUntil(deadline).count() == 0) {
            break;
        } else {
            waiter.cv.wait_until(lock, NextLook(deadline), [&] { return waiter.woken; });
        }
    }
    for (Event* e : events) e->RemoveWaiter(&waiter);
    return result;
}

int WaitAny(std::initializer_list<Event*> events, int timeoutMs) {
    return WaitAny(std::span<Event* const>(events.begin(), events.size()), timeoutMs);
}

}  // namespace platform
