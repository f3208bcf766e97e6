#include "platform/Clock.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;
using RealMs = std::chrono::duration<double, std::milli>;

// How often the heartbeat of a sped-up clock beats, and the most real time a
// gap between two beats counts for.
constexpr auto kBeat = std::chrono::milliseconds(1);
constexpr double kLongestStepMs = 4.0;
// The heartbeat rests once no thread has waited on the program time or
// looked at it for this long: a thousand wake-ups a second cost a test
// process several per cent of a core. Resting, the clock counts the gap up to
// the next look for at most kLongestStepMs, as it counts a gap in the beats.
constexpr auto kRestAfter = std::chrono::milliseconds(10);
// A thread in Clock::Sleep whose time has come and that has not woken this
// long after is late for want of a processor: the program time waits for it
// (for at most the longest hold), as a poller that sleeps between its looks
// at the board (the status thread) would otherwise find the board's answer
// only after the program's time-out ran out.
constexpr auto kLateWake = std::chrono::milliseconds(2);

// A thread in Clock::Sleep, while the clock is sped up.
struct Sleeper {
    int64_t deadlineMs = 0;
    bool due = false;  // the program time has reached the deadline
    SteadyClock::time_point dueAt{};
};

// The program time is the time of the last beat plus the real time since,
// times the scale. Sped up, the real time since the last beat counts for at
// most kLongestStepMs, and for nothing while a lag holds it; a change of
// scale or of a lag is a beat, so the program time never jumps.
struct ClockState {
    std::mutex mutex;
    std::condition_variable wake;
    double scale = 1.0;
    std::atomic<bool> sped{false};
    SteadyClock::time_point beatReal = SteadyClock::now();
    double beatProgramMs = 0.0;
    double lastGivenMs = 0.0;
    bool heartbeat = false;
    bool beating = false;  // else the heartbeat rests
    // The last look at the program time, and the real time until which a
    // thread waits on it.
    SteadyClock::time_point lookedAt{};
    SteadyClock::time_point waitedUntil{};
    std::vector<ClockLag*> lags;
    std::vector<Sleeper*> sleepers;
    bool held = false;  // since the last beat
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
                         State().beating = false;
                         State().sleepers.clear();
                         State().held = false;
                         State().sped = false;
                         State().mutex.unlock();
                     });
    return state;
}

double ProgramMsLocked(ClockState& s, SteadyClock::time_point now) {
    double realMs = RealMs(now - s.beatReal).count();
    // At scale 1 the real time, even before a heartbeat of a sped-up time
    // has seen the change and ended.
    if (s.heartbeat && s.scale > 1.0) realMs = s.held ? 0.0 : std::min(realMs, kLongestStepMs);
    const double programMs = s.beatProgramMs + std::max(realMs, 0.0) * s.scale;
    s.lastGivenMs = std::max(s.lastGivenMs, programMs);
    return s.lastGivenMs;
}

// A lag holds from its start for at most the longest hold; one whose work
// is due later holds from then.
bool HeldLocked(const ClockState& s, SteadyClock::time_point now) {
    if (!s.heartbeat || s.scale <= 1.0) return false;
    const auto late = [now](const Sleeper* sleeper) {
        return sleeper->due && now - sleeper->dueAt > kLateWake &&
               now - sleeper->dueAt < kLateWake + ClockLag::kLongestHold;
    };
    return std::any_of(s.lags.begin(), s.lags.end(),
                       [now](const ClockLag* lag) { return lag->HoldsAt(now); }) ||
           std::any_of(s.sleepers.begin(), s.sleepers.end(), late);
}

void BeatLocked(ClockState& s, SteadyClock::time_point now) {
    s.beatProgramMs = ProgramMsLocked(s, now);
    s.beatReal = now;
    for (Sleeper* sleeper : s.sleepers) {
        if (sleeper->due || static_cast<double>(sleeper->deadlineMs) > s.beatProgramMs) continue;
        sleeper->due = true;
        sleeper->dueAt = now;
    }
    s.held = HeldLocked(s, now);
}

// Registers a sleeping thread with a sped-up clock while it sleeps.
class SleeperScope {
public:
    explicit SleeperScope(int64_t deadlineMs) {
        m_sleeper.deadlineMs = deadlineMs;
        ClockState& s = State();
        if (!s.sped.load(std::memory_order_relaxed)) return;
        std::lock_guard lock(s.mutex);
        s.sleepers.push_back(&m_sleeper);
        m_registered = true;
    }
    ~SleeperScope() {
        if (!m_registered) return;
        ClockState& s = State();
        std::lock_guard lock(s.mutex);
        const auto now = SteadyClock::now();
        BeatLocked(s, now);
        s.sleepers.erase(std::remove(s.sleepers.begin(), s.sleepers.end(), &m_sleeper),
                         s.sleepers.end());
        s.held = HeldLocked(s, now);
    }
    SleeperScope(const SleeperScope&) = delete;
    SleeperScope& operator=(const SleeperScope&) = delete;

private:
    Sleeper m_sleeper;
    bool m_registered = false;
};

// A look at the program time, by a reader or by a waiter that waits until
// the real time `until`: a resting heartbeat beats again.
void LookLocked(ClockState& s, SteadyClock::time_point now, SteadyClock::time_point until) {
    s.lookedAt = now;
    s.waitedUntil = std::max(s.waitedUntil, until);
    if (s.beating || !s.heartbeat) return;
    BeatLocked(s, now);
    s.beating = true;
    s.wake.notify_all();
}

std::chrono::nanoseconds RealDurationAt(int64_t ms, double scale) {
    const double ns = static_cast<double>(ms) * 1e6 / scale;
    return std::chrono::nanoseconds(static_cast<int64_t>(ns));
}

void Heartbeat() {
    ClockState& s = State();
    std::unique_lock lock(s.mutex);
    while (s.scale > 1.0) {
        if (!s.beating) {
            s.wake.wait(lock);
            continue;
        }
        s.wake.wait_for(lock, kBeat);
        const auto now = SteadyClock::now();
        BeatLocked(s, now);
        if (now - std::max(s.lookedAt, s.waitedUntil) > kRestAfter) s.beating = false;
    }
    s.heartbeat = false;
    s.beating = false;
}

}  // namespace

void Clock::SetScale(double scale) {
    if (!(scale > 0.0)) scale = 1.0;
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    BeatLocked(s, SteadyClock::now());
    s.scale = scale;
    s.sped = scale > 1.0;
    s.held = HeldLocked(s, SteadyClock::now());
    if (scale > 1.0 && !s.heartbeat) {
        s.heartbeat = true;
        s.beating = true;
        s.lookedAt = SteadyClock::now();
        std::thread(Heartbeat).detach();
    }
    s.wake.notify_all();
}

double Clock::Scale() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.scale;
}

int64_t Clock::NowMs() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    const auto now = SteadyClock::now();
    LookLocked(s, now, now);
    return static_cast<int64_t>(ProgramMsLocked(s, now));
}

void Clock::Sleep(int ms) {
    if (ms <= 0) return;
    const int64_t deadline = NowMs() + ms;
    SleeperScope sleeper(deadline);
    for (auto left = RealTimeUntil(deadline); left.count() > 0; left = RealTimeUntil(deadline))
        std::this_thread::sleep_for(left);
}

std::chrono::nanoseconds Clock::RealDuration(int64_t ms) {
    return RealDurationAt(ms, Scale());
}

// The caller waits this long: the heartbeat beats on meanwhile.
std::chrono::nanoseconds Clock::RealTimeUntil(int64_t deadlineMs) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    const auto now = SteadyClock::now();
    LookLocked(s, now, now);
    const int64_t left = deadlineMs - static_cast<int64_t>(ProgramMsLocked(s, now));
    if (left <= 0) return std::chrono::nanoseconds(0);
    const auto real = std::max(RealDurationAt(left, s.scale), std::chrono::nanoseconds(1));
    s.waitedUntil = std::max(s.waitedUntil, now + real);
    return real;
}

int Clock::SleepingThreads() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.sleepers.size());
}

bool Clock::Sped() { return State().sped.load(std::memory_order_relaxed); }

void Clock::Register(ClockLag* lag) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.lags.push_back(lag);
}

void Clock::Unregister(ClockLag* lag) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    const auto now = SteadyClock::now();
    BeatLocked(s, now);
    s.lags.erase(std::remove(s.lags.begin(), s.lags.end(), lag), s.lags.end());
    s.held = HeldLocked(s, now);
}

void Clock::Mark(ClockLag* lag, bool behind, ClockLag::TimePoint since) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    const auto now = SteadyClock::now();
    BeatLocked(s, now);
    lag->behind_ = behind;
    lag->since_ = since;
    s.held = HeldLocked(s, now);
}

ClockLag::ClockLag() { Clock::Register(this); }

bool ClockLag::HoldsAt(TimePoint now) const {
    return behind_ && since_ <= now && now - since_ < kLongestHold;
}

ClockLag::~ClockLag() { Clock::Unregister(this); }

void ClockLag::BehindFrom(TimePoint since) {
    if (!Clock::Sped()) return;
    marked_.store(true, std::memory_order_relaxed);
    Clock::Mark(this, true, since);
}

void ClockLag::CaughtUp() {
    if (!marked_.exchange(false, std::memory_order_relaxed)) return;
    Clock::Mark(this, false, {});
}

}  // namespace platform
