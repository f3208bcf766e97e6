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

#include <chrono>
#include <cstdint>

namespace platform {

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
