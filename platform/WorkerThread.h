#pragma once

// A worker thread whose end the user-interface thread may wait for.
//
// A worker shows its boxes, and runs what it must run there, through the
// user-interface thread, waiting for it meanwhile: a plain join there would
// leave each waiting for the other for ever. So the wait for its end pumps
// on the user-interface thread (the window goes on, its boxes show); on
// other threads it is a plain join.

#include <thread>
#include <utility>

#include "platform/Event.h"

namespace platform {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs body on a new thread; a thread started before is waited for first.
    template <typename Body>
    void Start(Body body) {
        Join();
        m_ended.Reset();
        m_thread = std::thread([this, body = std::move(body)]() mutable {
            const EndMark mark{m_ended};
            body();
        });
    }

    // A thread was started and not joined yet.
    bool Joinable() const { return m_thread.joinable(); }
    // A thread was started and its body has not returned yet (no wait).
    bool Running() const { return m_thread.joinable() && !m_ended.TryWait(); }
    // Called on the worker itself.
    bool IsCurrent() const { return m_thread.get_id() == std::this_thread::get_id(); }
    // Waits for the body's end, at most timeoutMs (program milliseconds);
    // false when the body still runs. On the worker itself: false at once.
    bool WaitEnd(int timeoutMs = kInfinite);
    // Waits for the body's end without a limit and joins; nothing on the
    // worker itself.
    void Join();

private:
    struct EndMark {
        Event& ended;
        ~EndMark() { ended.Set(); }
    };

    // Manual-reset: a look at it takes nothing.
    mutable Event m_ended{true, true};
    std::thread m_thread;
};

}  // namespace platform
