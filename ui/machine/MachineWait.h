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

// The waits for a report of the board's on a step it takes (a move, a
// measurement): they also end, without the report, once `gone` says the
// board is gone, looked at every slice; a dialog does not stay busy for the
// rest of a long bound with no board to report.
bool Wait(platform::Event& event, int timeoutMs, const std::function<bool()>& gone);
bool SendAndWait(platform::Event& event, int timeoutMs, const std::function<void()>& send,
                 const std::function<bool()>& gone);

// Lets timeMs of program time pass.
void Pause(int timeMs);

}  // namespace machine_wait
