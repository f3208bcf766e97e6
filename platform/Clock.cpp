#include "platform/Clock.h"

#include <mutex>
#include <thread>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The program time is base + (real now - realBase) * scale; a change of scale
// moves the base so that the program time never jumps.
struct ClockState {
    std::mutex mutex;
    double scale = 1.0;
    SteadyClock::time_point realBase = SteadyClock::now();
    double programBaseMs = 0.0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

double ProgramMsLocked(const ClockState& s, SteadyClock::time_point now) {
    const std::chrono::duration<double, std::milli> real = now - s.realBase;
    return s.programBaseMs + real.count() * s.scale;
}

}  // namespace

void Clock::SetScale(double scale) {
    if (!(scale > 0.0)) scale = 1.0;
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    const auto now = SteadyClock::now();
    s.programBaseMs = ProgramMsLocked(s, now);
    s.realBase = now;
    s.scale = scale;
}

double Clock::Scale() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.scale;
}

int64_t Clock::NowMs() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int64_t>(ProgramMsLocked(s, SteadyClock::now()));
}

void Clock::Sleep(int ms) {
    if (ms <= 0) return;
    std::this_thread::sleep_for(RealDuration(ms));
}

std::chrono::nanoseconds Clock::RealDuration(int64_t ms) {
    const double ns = static_cast<double>(ms) * 1e6 / Scale();
    return std::chrono::nanoseconds(static_cast<int64_t>(ns));
}

}  // namespace platform
