#include "platform/Clock.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;
using RealMs = std::chrono::duration<double, std::milli>;

// How often the heartbeat of a sped-up clock beats, and the most real time a
// gap between two beats counts for. Each beat wakes a thread of a process
// that may run a dozen busy ones: a beat a millisecond cost a sped-up test
// several per cent of its processor time. The longest step is what a
// process that stopped sees pass, times the scale: kept short, so that a
// test's time-outs do not run out while a loaded machine gives it no turn;
// the beat leaves a late beat room below it.
constexpr auto kBeat = std::chrono::milliseconds(2);
constexpr double kLongestStepMs = 4.0;

// The program time is the time of the last beat plus the real time since,
// times the scale. Sped up, the real time since the last beat counts for at
// most kLongestStepMs; a change of scale is a beat, so the program time never
// jumps.
// Built with the thread checker, the program and the board's stand-in run
// several times slower than in a plain build, and a machine running those
// tests is loaded besides: a test's speed-up is taken by this factor less,
// so that the program's time-outs (a pass, an answer) leave the work they
// wait for as much of its own time as in a plain build.
#if defined(__SANITIZE_THREAD__)
constexpr double kCheckerSlowdown = 5.0;
#else
constexpr double kCheckerSlowdown = 1.0;
#endif

struct ClockState {
    std::mutex mutex;
    std::condition_variable wake;
    // The scale the clock runs at, and the one asked for (SetScale).
    double scale = 1.0;
    double asked = 1.0;
    SteadyClock::time_point beatReal = SteadyClock::now();
    double beatProgramMs = 0.0;
    double lastGivenMs = 0.0;
    bool heartbeat = false;
};

ClockState* NewState();

// Never destroyed: the heartbeat thread may outlive static destruction.
ClockState& State() {
    static ClockState* state = NewState();
    return *state;
}

// A child forked while another thread held the clock would never get it; a
// forked child has no heartbeat thread, and its clock runs unchecked until it
// sets a scale of its own.
ClockState* NewState() {
    auto* state = new ClockState;
    ::pthread_atfork([] { State().mutex.lock(); }, [] { State().mutex.unlock(); },
                     [] {
                         State().heartbeat = false;
                         State().mutex.unlock();
                     });
    return state;
}

double ProgramMsLocked(ClockState& s, SteadyClock::time_point now) {
    double realMs = RealMs(now - s.beatReal).count();
    if (s.heartbeat) realMs = std::min(realMs, kLongestStepMs);
    const double programMs = s.beatProgramMs + std::max(realMs, 0.0) * s.scale;
    s.lastGivenMs = std::max(s.lastGivenMs, programMs);
    return s.lastGivenMs;
}

void BeatLocked(ClockState& s, SteadyClock::time_point now) {
    s.beatProgramMs = ProgramMsLocked(s, now);
    s.beatReal = now;
}

void Heartbeat() {
    ClockState& s = State();
    std::unique_lock lock(s.mutex);
    while (s.scale > 1.0) {
        s.wake.wait_for(lock, kBeat);
        BeatLocked(s, SteadyClock::now());
    }
    s.heartbeat = false;
}

}  // namespace

void Clock::SetScale(double scale) {
    if (!(scale > 0.0)) scale = 1.0;
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    BeatLocked(s, SteadyClock::now());
    s.asked = scale;
    scale = scale > 1.0 ? std::max(1.0, scale / kCheckerSlowdown) : scale;
    s.scale = scale;
    if (scale > 1.0 && !s.heartbeat) {
        s.heartbeat = true;
        std::thread(Heartbeat).detach();
    }
    s.wake.notify_all();
}

double Clock::Scale() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.asked;
}

int64_t Clock::NowMs() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int64_t>(ProgramMsLocked(s, SteadyClock::now()));
}

void Clock::Sleep(int ms) {
    if (ms <= 0) return;
    const int64_t deadline = NowMs() + ms;
    for (auto left = RealTimeUntil(deadline); left.count() > 0; left = RealTimeUntil(deadline))
        std::this_thread::sleep_for(left);
}

std::chrono::nanoseconds Clock::RealDuration(int64_t ms) {
    ClockState& s = State();
    double scale = 1.0;
    {
        std::lock_guard lock(s.mutex);
        scale = s.scale;
    }
    const double ns = static_cast<double>(ms) * 1e6 / scale;
    return std::chrono::nanoseconds(static_cast<int64_t>(ns));
}

std::chrono::nanoseconds Clock::RealTimeUntil(int64_t deadlineMs) {
    const int64_t left = deadlineMs - NowMs();
    if (left <= 0) return std::chrono::nanoseconds(0);
    return std::max(RealDuration(left), std::chrono::nanoseconds(1));
}

}  // namespace platform
