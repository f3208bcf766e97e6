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
