/*
 * Sends frames through the writer at set intervals until a global stop flag or the closing event
 * ends the loop. Both are looked at before each frame, and the pauses wait on the event itself, so
 * a stop flag takes effect only after the current pause. Write's result is not used: a frame that
 * failed is not repeated.
 */
#include "device/ui/DebugFrameSender.h"

#include <algorithm>
#include <climits>

#include "device/ui/DebugFrameBuilder.h"
#include "device/ui/DebugFrameWriter.h"
#include "device/ui/PcieDebugGlobals.h"
#include "platform/Event.h"

namespace {

// True when the dialog closes during the pause.
bool Pause(platform::Event& closing, unsigned ms) {
    // Wait takes an int, so a longer interval is held at INT_MAX instead of turning negative.
    return closing.Wait(static_cast<int>(std::min<unsigned>(ms, INT_MAX)));
}

bool Closed(platform::Event& closing) { return closing.Wait(0); }

}  // namespace

void DebugFrameSender::LoopSend(const DebugFrameWriter& writer, DeviceCommandFrame frame,
                                bool counterFrames, unsigned intervalMs, platform::Event& closing) {
    uint16_t counter = 0;
    uint8_t value = 0;
    while (g_bStopLoopSend.load() == 0 && !Closed(closing)) {
        DebugFrameBuilder::StampLoopFrame(frame, counterFrames, counter++, value);
        if (counterFrames) ++value;
        writer.Write(frame);
        if (Pause(closing, intervalMs)) return;
    }
}

bool DebugFrameSender::SendFrames(const DebugFrameWriter& writer, const Frames& frames,
                                  unsigned sendIntervalMs, platform::Event& closing) {
    for (const DeviceCommandFrame& frame : *frames) {
        if (g_bStopFileSend.load() != 0 || Closed(closing)) return false;
        writer.Write(frame);
        if (Pause(closing, sendIntervalMs)) return false;
    }
    return true;
}

void DebugFrameSender::LoopFrames(const DebugFrameWriter& writer, const Frames& frames,
                                  unsigned sendIntervalMs, unsigned fileIntervalMs,
                                  platform::Event& closing) {
    while (g_bStopFileSend.load() == 0) {
        // SendFrames also returns false for the stop flag; the event is asked again to tell the
        // two apart, which needs it to stay set after a wait.
        if (!SendFrames(writer, frames, sendIntervalMs, closing) && Closed(closing)) return;
        if (Pause(closing, fileIntervalMs)) return;
    }
}
