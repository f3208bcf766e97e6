#pragma once

// Events as the program's threads use them to meet: set by one thread, waited
// for by others, with time-outs.
//
// An auto-reset event releases exactly one waiter per Set and is unsignalled
// again afterwards; a Set with no waiter stays until the next wait takes it.
// A manual-reset event stays signalled until Reset and releases every waiter.
// Time-outs are program milliseconds (see Clock); kInfinite waits for ever.

#include <condition_variable>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

constexpr int kInfinite = -1;
constexpr int kWaitTimeout = -1;  // WaitAny's result when no event came in time

class Event {
public:
    explicit Event(bool manualReset = false, bool initialState = false);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();

    // True when the event was signalled within the time-out (and, for an
    // auto-reset event, taken by this wait).
    bool Wait(int timeoutMs = kInfinite);

    // Takes the event when it is signalled, without waiting.
    bool TryWait();

    bool IsManualReset() const { return manual_; }

private:
    friend int WaitAny(std::span<Event* const> events, int timeoutMs);
    struct Waiter;

    bool TakeLocked();
    void AddWaiter(Waiter* waiter);
    void RemoveWaiter(Waiter* waiter);

    const bool manual_;
    bool signalled_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Waiter*> anyWaiters_;
};

// Waits until one of the events is signalled; gives the index of the first
// signalled event in the list (taking it when it is auto-reset), or
// kWaitTimeout. Only that one event is taken.
int WaitAny(std::span<Event* const> events, int timeoutMs = kInfinite);
int WaitAny(std::initializer_list<Event*> events, int timeoutMs = kInfinite);

}  // namespace platform
