/*
 * Blocks the caller on an event for a bounded time, with platform::WaitPumping doing the waiting.
 * SendAndWait clears the event, calls send and passes on to the Wait of the same kind; the forms
 * that take `gone` cut the time into slices and ask it between them.
 */
#include "ui/machine/MachineWait.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/WaitPumping.h"

namespace machine_wait {

namespace {

// How often a report's wait looks whether the board is gone.
constexpr int kGoneSliceMs = 100;

}  // namespace

bool Wait(platform::Event& event, int timeoutMs) { return platform::WaitPumping(event, timeoutMs); }

bool SendAndWait(platform::Event& event, int timeoutMs, const std::function<void()>& send) {
    event.Reset();
    send();
    return Wait(event, timeoutMs);
}

bool Wait(platform::Event& event, int timeoutMs, const std::function<bool()>& gone) {
    const int64_t start = platform::Clock::NowMs();
    for (;;) {
        const int64_t left = timeoutMs - (platform::Clock::NowMs() - start);
        // A bound of 250 ms gives slices of about 100, 100 and 50 ms.
        if (left <= 0) return event.TryWait();
        const auto slice = static_cast<int>(std::min<int64_t>(left, kGoneSliceMs));
        if (platform::WaitPumping(event, slice)) return true;
        // One last look, so a report that came just after the slice ended still counts.
        if (gone && gone()) return event.TryWait();
    }
}

bool SendAndWait(platform::Event& event, int timeoutMs, const std::function<void()>& send,
                 const std::function<bool()>& gone) {
    event.Reset();
    send();
    return Wait(event, timeoutMs, gone);
}

void Pause(int timeMs) {
    if (timeMs <= 0) return;
    platform::Event never;
    platform::WaitPumping(never, timeMs);
}

}  // namespace machine_wait
