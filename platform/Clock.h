#pragma once

// The program's clock: milliseconds since an arbitrary start, sleeps and the
// real length of timed waits.
//
// Tests speed the program up with Clock::SetScale: with scale s, Sleep(ms), the
// time-outs of Event::Wait, WaitAny and WaitPumping last ms / s real
// milliseconds, and NowMs advances s program milliseconds per real one. A
// program that only measures time through NowMs and waits through these calls
// therefore behaves the same, only faster. The scale is process-wide; set it
// before the threads that wait start, and put it back (SetScale(1)) after.
//
// A sped-up program must not outrun its own threads: when the process gets no
// processor for a while (a loaded machine), a thread that answers in a
// program millisecond on an idle one may take a hundred sped-up ones, and
// every time-out would run out under it. So while the scale is above 1 the
// program time only advances while the process is seen to run: a heartbeat
// thread moves it on, and a gap in the heartbeats counts as a few real
// milliseconds only. At scale 1 the program time is the real time.
//
// Nor may it outrun what it talks to in the same process (the board stand-in
// in tests): a request sent and not yet answered, or work of the other party
// that was due and has not run, is a lag (ClockLag). While any lag is behind,
// the sped-up program time stands still, so that no time-out of the program
// runs out under an exchange that only waits for a processor. A hold lasts at
// most a bounded real time, so that a party that never answers still lets the
// program's time-outs run out. A thread in Sleep whose time has come and
// that has not woken a little later holds the program time the same way: a
// poller that sleeps between its looks at the board finds the board's answer
// within the program's time-out however late the machine lets it run.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

class Clock;

// One place where the program may wait on another party of the process for
// no program time at all (a driver call on the stand-in, the stand-in's due
// work). Registered with the clock while it lives. Only a sped-up clock looks
// at it: at scale 1 it costs a flag test and changes nothing.
class ClockLag {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The most real time one hold stands the program time still.
    static constexpr std::chrono::milliseconds kLongestHold{1500};

    ClockLag();
    ~ClockLag();
    ClockLag(const ClockLag&) = delete;
    ClockLag& operator=(const ClockLag&) = delete;

    // Behind from the real time `since` on (it may lie ahead: work due
    // then) until CaughtUp or another BehindFrom. A new `since` starts a new
    // hold.
    void BehindFrom(TimePoint since);
    void Behind() { BehindFrom(std::chrono::steady_clock::now()); }
    void CaughtUp();

    // Whether it holds the program time at the real time now.
    bool HoldsAt(TimePoint now) const;

private:
    friend class Clock;
    // Marked behind since the last CaughtUp: a lag that never was costs a
    // caught-up exchange no lock.
    std::atomic<bool> marked_{false};
    // Under the clock's lock (HoldsAt as well).
    bool behind_ = false;
    TimePoint since_{};
};

// Behind for as long as one exchange lasts.
class ClockLagScope {
public:
    explicit ClockLagScope(ClockLag& lag) : lag_(lag) { lag_.Behind(); }
    ~ClockLagScope() { lag_.CaughtUp(); }
    ClockLagScope(const ClockLagScope&) = delete;
    ClockLagScope& operator=(const ClockLagScope&) = delete;

private:
    ClockLag& lag_;
};

class Clock {
public:
    static void SetScale(double scale);
    static double Scale();

    // Program milliseconds since the first use of the clock; never goes back.
    static int64_t NowMs();

    // Sleeps for the program time ms (nothing for ms <= 0).
    static void Sleep(int ms);

    // The real duration of a wait of the program time ms, when the process
    // keeps running.
    static std::chrono::nanoseconds RealDuration(int64_t ms);

    // The real time to wait before the program time reaches deadlineMs (0
    // when it has). A waiter that wakes early by the real clock (the program
    // time stood still meanwhile) waits this much again.
    static std::chrono::nanoseconds RealTimeUntil(int64_t deadlineMs);

    // Threads in Sleep on a sped-up clock now: a sleeper whose time has come
    // and that does not wake for want of a processor holds the program time
    // (for at most ClockLag::kLongestHold).
    static int SleepingThreads();

private:
    friend class ClockLag;
    static void Register(ClockLag* lag);
    static void Unregister(ClockLag* lag);
    // Sets the lag's state (behind from since, or caught up).
    static void Mark(ClockLag* lag, bool behind, ClockLag::TimePoint since);
    static bool Sped();
};

// RAII form of Clock::SetScale for tests.
class ScopedClockScale {
public:
    explicit ScopedClockScale(double scale) : previous_(Clock::Scale()) { Clock::SetScale(scale); }
    ~ScopedClockScale() { Clock::SetScale(previous_); }
    ScopedClockScale(const ScopedClockScale&) = delete;
    ScopedClockScale& operator=(const ScopedClockScale&) = delete;

private:
    double previous_;
};

}  // namespace platform
