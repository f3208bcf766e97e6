#pragma once

// Waits of the print engine on its own threads (the sender's hand-over): on
// an event in fixed slices, looking after each slice that ended without the
// event whether to go on waiting. A wait on a report of the board is a
// BoardWait.

#include <functional>

#include "platform/Event.h"

class PrintFrame;

// Waits for the event in slices of sliceMs; after each slice without it,
// keepWaiting decides. True when the event came, false when keepWaiting
// said no.
bool WaitInSlices(platform::Event& event, int sliceMs, const std::function<bool()>& keepWaiting);

// The machine is offline or connecting: no board will answer.
bool IsMachineOffline(const PrintFrame& frame);

// The board is gone for a wait that runs through the operator's cancel (a
// print's end steps, the pass a stop left on the board): offline, or silent
// past the usual time of the program's own queries. Such a wait has no other
// way out on a silent board but its bound, which is the pass time-out.
bool IsBoardGoneOrSilent(const PrintFrame& frame);
