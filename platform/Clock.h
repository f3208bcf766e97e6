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

    // The real duration of a wait of the program time ms.
    static std::chrono::nanoseconds RealDuration(int64_t ms);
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
