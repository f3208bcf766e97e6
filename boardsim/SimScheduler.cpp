/*
 * Keeps tasks in a map sorted by due time and runs them one by one on a single thread. After,
 * Cancel and Stop change the map under the mutex; Run sleeps until the earliest task is due, and
 * After and Stop wake it to look again.
 */
#include "boardsim/SimScheduler.h"

namespace boardsim {

// m_thread is declared last, so the mutex and the map exist before Run uses them.
SimScheduler::SimScheduler() : m_thread([this] { Run(); }) {}

SimScheduler::~SimScheduler() { Stop(); }

uint64_t SimScheduler::After(std::chrono::milliseconds delay, Task task) {
    std::lock_guard lock(m_mutex);
    const uint64_t id = m_nextId++;
    m_tasks.emplace(Clock::now() + delay, std::make_pair(id, std::move(task)));
    m_changed.notify_one();
    return id;
}

void SimScheduler::Cancel(uint64_t id) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
        if (it->second.first == id) {
            m_tasks.erase(it);
            return;
        }
    }
}

void SimScheduler::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) return;
        m_stop = true;
        m_tasks.clear();
    }
    m_changed.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void SimScheduler::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_tasks.empty()) {
            m_changed.wait(lock);
            continue;
        }
        const auto due = m_tasks.begin()->first;
        if (Clock::now() < due) {
            m_changed.wait_until(lock, due);
            continue;
        }
        Task task = std::move(m_tasks.begin()->second.second);
        // Taken off the map before the lock is let go: Cancel no longer finds a task that has
        // begun, and the task itself may call After.
        m_tasks.erase(m_tasks.begin());
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace boardsim
