/*
 * Counts pieces of news and lets a reader sleep until the count passes one it noted earlier: the
 * reader takes Count, looks for messages, then hands that count to WaitAfter.
 */
#include "boardsim/SimNews.h"

#include <algorithm>

namespace boardsim {

void SimNews::Add(std::chrono::steady_clock::time_point visibleAt) {
    {
        std::lock_guard lock(m_mutex);
        ++m_count;
        m_visibleAt = std::max(m_visibleAt, visibleAt);
    }
    m_changed.notify_all();
}

uint64_t SimNews::Count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

bool SimNews::WaitAfter(uint64_t seen, std::chrono::nanoseconds timeout) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::unique_lock lock(m_mutex);
    for (;;) {
        const Clock::time_point now = Clock::now();
        const bool news = m_count > seen;
        if (news && now >= m_visibleAt) return true;
        if (now >= deadline) return false;
        // Unseen news that cannot be read yet ends the wait at its own time, since no further
        // notify need come for it.
        m_changed.wait_until(lock, news ? std::min(deadline, m_visibleAt) : deadline);
    }
}

}  // namespace boardsim
