#pragma once

// Waits of the main frame's routines. On the user-interface thread they wait
// in short slices and let the user interface run in between, so the window
// stays responsive; on other threads they are plain waits. All are bounded
// and run on the program clock (tests speed them up).

#include <atomic>
#include <cstdint>
#include <initializer_list>

#include "platform/Event.h"

// Sleeps for ms program milliseconds.
void SleepPumping(int ms);

// Sleeps for ms, in slices, and stops early when the flag is set; false
// when it stopped for the flag.
bool SleepUnlessQuit(int ms, const std::atomic<uint8_t>& quit);

// Waits until one of the events is signalled (taking it) or the time is up;
// the index of the event, or platform::kWaitTimeout.
int WaitAnyPumping(std::initializer_list<platform::Event*> events, int timeoutMs);

// Resets the event and waits for it for at most timeoutMs; the sender's
// usual "reset, send, wait" with the send in between.
template <typename Send>
bool SendAndWait(platform::Event& reply, int timeoutMs, Send send) {
    reply.Reset();
    send();
    return WaitAnyPumping({&reply}, timeoutMs) == 0;
}
