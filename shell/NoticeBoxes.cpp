/*
 * Counts open notices under one shared mutex: each token adds one, its deleter takes it off again
 * and wakes the waiters, and a waiter sleeps until the count is zero or its quit callback ends the
 * wait.
 */
#include "shell/NoticeBoxes.h"

#include <chrono>

namespace {

// How often a waiter looks at its quit flag.
constexpr std::chrono::milliseconds kQuitSlice{50};

}  // namespace

NoticeBoxes::NoticeBoxes() : m_count(std::make_shared<Count>()) {}

std::shared_ptr<void> NoticeBoxes::Open() {
    std::shared_ptr<Count> count = m_count;
    {
        std::lock_guard lock(count->mutex);
        ++count->open;
    }
    // The token owns nothing but its share of the count.
    return std::shared_ptr<void>(nullptr, [count](void*) {
        {
            std::lock_guard lock(count->mutex);
            --count->open;
        }
        count->closed.notify_all();
    });
}

int NoticeBoxes::Waiting() const {
    std::lock_guard lock(m_count->mutex);
    return m_count->waiting;
}

bool NoticeBoxes::WaitAllClosed(const std::function<bool()>& quit) {
    std::unique_lock lock(m_count->mutex);
    ++m_count->waiting;
    bool closed = false;
    for (;;) {
        if (m_count->open == 0) {
            closed = true;
            break;
        }
        // quit() runs with the mutex held, so it must not call Open() or Waiting() on this object.
        if (quit && quit()) break;
        m_count->closed.wait_for(lock, kQuitSlice);
    }
    --m_count->waiting;
    return closed;
}
