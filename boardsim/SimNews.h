#pragma once

// What the board has done that its reader may see: messages posted on any
// port, cards taken away or brought back. A reader that found nothing to
// read waits for the next piece of news rather than asking the board again
// and again. Shared: a reader may hold it after the board has gone (it then
// only times out).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace boardsim {

class SimNews {
public:
    // News whose messages can be read from `visibleAt` on (a late board's
    // come later).
    void Add(std::chrono::steady_clock::time_point visibleAt = {});
    uint64_t Count() const;
    // Waits until there is news after `seen` and its messages can be read,
    // or the time is up; false then.
    bool WaitAfter(uint64_t seen, std::chrono::nanoseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    uint64_t m_count = 0;
    std::chrono::steady_clock::time_point m_visibleAt{};
};

}  // namespace boardsim
