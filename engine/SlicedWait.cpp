/*
 * Waits on an event slice by slice, asking the predicate only after a slice that ended without it;
 * the two state checks answer from a PrintFrame alone.
 */
#include "engine/SlicedWait.h"

#include "engine/PrintFrame.h"

bool WaitInSlices(platform::Event& event, int sliceMs, const std::function<bool()>& keepWaiting) {
    for (;;) {
        if (event.Wait(sliceMs)) return true;
        if (!keepWaiting()) return false;
    }
}

bool IsMachineOffline(const PrintFrame& frame) {
    const uint8_t state = frame.MachineState();
    return state == PrintFrame::kOffline || state == PrintFrame::kConnecting;
}

bool IsBoardGoneOrSilent(const PrintFrame& frame) { return IsMachineOffline(frame) || !frame.BoardAnswering(); }
