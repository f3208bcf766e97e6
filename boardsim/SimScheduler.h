#pragma once

// The board's sense of time: work that the board finishes later (a move that
// ends, a pass that has been printed, a detection that completes) runs on
// one thread of its own at its time, so that it never runs with a card's
// lock held and later messages can overtake it as they would on the board.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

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

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::multimap<Clock::time_point, std::pair<uint64_t, Task>> m_tasks;
    uint64_t m_nextId = 1;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace boardsim
