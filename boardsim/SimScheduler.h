#pragma once

// The board's sense of time: work that the board finishes later (a move that
// ends, a pass that has been printed, a detection that completes) runs on
// one thread of its own at its time, so that it never runs with a card's
// lock held and later messages can overtake it as they would on the board.
// Work that is due and has not run yet holds a sped-up program clock (see
// platform::ClockLag): the board would have done it by then, and only this
// thread's turn for the processor is late.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Clock.h"

namespace boardsim {

class SimScheduler {
public:
    using Clock = std::chrono::steady_clock;
    using Task = std::function<void()>;

    SimScheduler();
    ~SimScheduler();
    SimScheduler(const SimScheduler&) = delete;
    SimScheduler& operator=(const SimScheduler&) = delete;

    // Runs the task after the delay; tasks of the same time run in the order
    // they were given. The id cancels it.
    uint64_t After(std::chrono::milliseconds delay, Task task);
    void Cancel(uint64_t id);
    // Ends the thread; tasks not run yet are dropped.
    void Stop();

private:
    void Run();
    // The lag from the earliest work not yet done (under m_mutex).
    void UpdateLagLocked();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::multimap<Clock::time_point, std::pair<uint64_t, Task>> m_tasks;
    uint64_t m_nextId = 1;
    bool m_stop = false;
    // The due time of the task running now, if one runs.
    std::optional<Clock::time_point> m_runningDue;
    platform::ClockLag m_lag;
    std::thread m_thread;
};

}  // namespace boardsim
