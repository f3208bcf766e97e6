#pragma once

// The worker threads of one PCIe debug dialog. Each runs to its end on its
// own; the dialog asks them to stop (its stop flags and closing event) and
// then joins them all before it goes, since they use its card and frames.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ThreadPriority.h"

class DebugThreadSet {
public:
    DebugThreadSet() = default;
    ~DebugThreadSet();
    DebugThreadSet(const DebugThreadSet&) = delete;
    DebugThreadSet& operator=(const DebugThreadSet&) = delete;

    void Start(platform::ThreadPriority priority, std::function<void()> work);
    // Waits for every thread started so far.
    void JoinAll();
    // Threads that have not yet ended.
    std::size_t Running() const;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void JoinFinishedLocked();

    mutable std::mutex m_mutex;
    std::vector<Worker> m_workers;
};
