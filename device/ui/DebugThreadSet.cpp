/*
 * Runs each piece of work on its own thread and keeps the thread with a flag that is set once the
 * work has returned. Start uses these flags to join ended threads, so the list does not grow with
 * every send; Running counts the flags still unset. The mutex guards the list.
 */
#include "device/ui/DebugThreadSet.h"

#include <algorithm>

DebugThreadSet::~DebugThreadSet() { JoinAll(); }

void DebugThreadSet::Start(platform::ThreadPriority priority, std::function<void()> work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([priority, work = std::move(work), done] {
        platform::SetCurrentThreadPriority(priority);
        work();
        done->store(true);
    });
    std::lock_guard lock(m_mutex);
    JoinFinishedLocked();
    m_workers.push_back({std::move(thread), std::move(done)});
}

void DebugThreadSet::JoinAll() {
    std::vector<Worker> workers;
    {
        std::lock_guard lock(m_mutex);
        // Joining happens outside the lock, so Start and Running are not blocked meanwhile; a
        // thread started after the swap is not waited for here.
        workers.swap(m_workers);
    }
    for (Worker& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

std::size_t DebugThreadSet::Running() const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_workers.begin(), m_workers.end(),
                                                  [](const Worker& w) { return !w.done->load(); }));
}

void DebugThreadSet::JoinFinishedLocked() {
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}
