#pragma once

// How a new start meets a copy of the program that runs already.
//
// The main window carries "ST Printer" = 1 in the window registry, and from
// the moment its close is accepted also the closing mark. A copy that is
// closing still holds the board for a second or two (its threads stop, the
// board is reset and released), and bringing it to the front would only let
// it vanish: the new start waits for it to end and then starts itself.

#include <chrono>
#include <optional>
#include <string>

#include "platform/WindowRegistry.h"

namespace running_instance {

// The property a closing main window carries beside "ST Printer".
inline constexpr const char* kClosingProp = "ST Closing";

// How long a new start waits for a closing copy to end.
inline constexpr std::chrono::milliseconds kCloseWait{15000};

// The main window of a running copy that is not closing; a copy that is
// closing is waited for, up to `closeWait`, until its window and its process
// are gone. A copy still there when the wait is over is given back as well.
// Nothing when no copy runs (any more).
std::optional<platform::WindowInfo> WaitForRunningInstance(
    std::chrono::milliseconds closeWait = kCloseWait);

}  // namespace running_instance
