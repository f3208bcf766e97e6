#pragma once

// Waits of the machine dialogs for the board's answers. They are bounded and
// run on the program clock (tests speed them up). On the user-interface
// thread they let the user interface run in slices, so a dialog that waits
// keeps its window painted; the dialog is disabled meanwhile (MachineDialog's
// BusyScope), so nothing it shows can start a second command.

#include <functional>

#include "platform/Event.h"

namespace machine_wait {

// True when the event came within timeoutMs.
bool Wait(platform::Event& event, int timeoutMs);

// Resets the event, sends, and waits for it at most timeoutMs: an answer
// left over from an earlier command cannot end the wait early.
bool SendAndWait(platform::Event& event, int timeoutMs, const std::function<void()>& send);

// Lets timeMs of program time pass.
void Pause(int timeMs);

}  // namespace machine_wait
