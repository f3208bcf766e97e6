#pragma once

// Waits of the print engine: on an event in fixed slices, looking after each
// slice that ended without the event whether to go on waiting. No wait of
// the engine is left without a way out: the callers give up when the machine
// goes offline or the job is aborted.

#include <functional>

#include "platform/Event.h"

class PrintFrame;

// Waits for the event in slices of sliceMs; after each slice without it,
// keepWaiting decides. True when the event came, false when keepWaiting
// said no.
bool WaitInSlices(platform::Event& event, int sliceMs, const std::function<bool()>& keepWaiting);

// The machine is offline or connecting: no board will answer.
bool IsMachineOffline(const PrintFrame& frame);

// Waits in slices until the event comes, the machine drops offline or the job
// is aborted (g_bPrintAborted). For the waits of a job on its board moves.
bool WaitWhileConnected(platform::Event& event, int sliceMs, const PrintFrame& frame);
