#pragma once

// A wait on a thread other than the user-interface one (those wait with
// ProcessEventsUntil, which runs the event loop meanwhile).

#include <chrono>
#include <functional>
#include <thread>

#include "platform/HangGuard.h"

namespace stelmar_test {

// Waits until `done` holds, looking again every two milliseconds; false once
// the bound (see WaitBound) has passed. What `done` watches may change on
// any thread.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + WaitBound(timeout);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace stelmar_test
