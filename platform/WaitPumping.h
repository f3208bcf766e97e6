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

// True when the event was signalled within the time-out (program
// milliseconds, kInfinite for none).
bool WaitPumping(Event& event, int timeoutMs = kInfinite);

}  // namespace platform
