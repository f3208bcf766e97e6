#include "shell/PumpingWait.h"

#include <algorithm>
#include <vector>

#include "platform/Clock.h"
#include "platform/WaitPumping.h"

namespace {

// Slices of a quit-aware sleep: short enough that a thread asked to end
// goes at once.
constexpr int kQuitSliceMs = 50;
// Slices of a wait on the user-interface thread between two pumps.
constexpr int kPumpSliceMs = 10;

}  // namespace

void SleepPumping(int ms) {
    if (ms <= 0) return;
    if (!platform::IsUiThread()) {
        platform::Clock::Sleep(ms);
        return;
    }
    platform::Event never;
    platform::WaitPumping(never, ms);
}

bool SleepUnlessQuit(int ms, const std::atomic<uint8_t>& quit) {
    const int64_t end = platform::Clock::NowMs() + ms;
    for (;;) {
        if (quit) return false;
        const int64_t left = end - platform::Clock::NowMs();
        if (left <= 0) return true;
        SleepPumping(static_cast<int>(std::min<int64_t>(left, kQuitSliceMs)));
    }
}

int WaitAnyPumping(std::initializer_list<platform::Event*> events, int timeoutMs) {
    const std::vector<platform::Event*> list(events);
    if (!platform::IsUiThread()) return platform::WaitAny(list, timeoutMs);
    const int64_t end = platform::Clock::NowMs() + timeoutMs;
    for (;;) {
        const int64_t left = end - platform::Clock::NowMs();
        const int slice = static_cast<int>(std::clamp<int64_t>(left, 0, kPumpSliceMs));
        const int index = platform::WaitAny(list, slice);
        if (index != platform::kWaitTimeout || left <= 0) return index;
        platform::PumpUi();
    }
}
