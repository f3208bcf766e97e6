#pragma once

// Waits on the user-interface thread keep the user interface alive: they wait
// in short slices and let the UI's event pump run between them. Elsewhere they
// are plain waits.
//
// The Qt side calls MarkUiThread on the UI thread at start-up and registers its
// pump (processing pending events) with SetUiPump.

#include <functional>

#include "platform/Event.h"

namespace platform {

void SetUiPump(std::function<void()> pump);
void MarkUiThread();
bool IsUiThread();

// Runs the registered pump once when called on the UI thread.
void PumpUi();

// What runs the UI thread's events before it returns: the pump of a wait,
// or a message box's own loop.
enum class UiNesting { Wait, Box };

// How deep the UI thread is inside waits and boxes that run its events; 0
// while it runs its own loop. What must never run inside another routine's
// wait or box (a print start no operator pressed, closing the window) waits
// until it is 0.
int UiNestingDepth();
// The message boxes open on the UI thread.
int UiBoxDepth();

// Counts as one level of nesting of its kind while it lives, on the UI
// thread (nothing on other threads).
class UiNestingScope {
public:
    explicit UiNestingScope(UiNesting kind);
    ~UiNestingScope();
    UiNestingScope(const UiNestingScope&) = delete;
    UiNestingScope& operator=(const UiNestingScope&) = delete;

private:
    const bool m_bCounted;
    const UiNesting m_kind;
};

// True when the event was signalled within the time-out (program
// milliseconds, kInfinite for none).
bool WaitPumping(Event& event, int timeoutMs = kInfinite);

}  // namespace platform
