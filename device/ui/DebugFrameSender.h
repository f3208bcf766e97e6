#pragma once

// The frame senders of the PCIe debug dialog's worker threads: a frame in a
// loop with its counter ("Loop Send", "IncVal CMD") and the frames of a
// command file once or in cycles ("Send File", "Loop File"). Each pause
// ends at once when the dialog closes, and each sender ends then.

#include <memory>
#include <vector>

#include "device/DeviceFrame.h"

class DebugFrameWriter;
namespace platform {
class Event;
}

class DebugFrameSender {
public:
    using Frames = std::shared_ptr<const std::vector<DeviceCommandFrame>>;

    // Until g_bStopLoopSend is set: the frame with the frame counter in
    // bytes 13-14 (and, for counter frames, the counter's low byte in bytes
    // 5-12), then the interval.
    static void LoopSend(const DebugFrameWriter& writer, DeviceCommandFrame frame,
                         bool counterFrames, unsigned intervalMs, platform::Event& closing);

    // Each frame, then the send interval; ends early when g_bStopFileSend is
    // set. False when it ended early.
    static bool SendFrames(const DebugFrameWriter& writer, const Frames& frames,
                           unsigned sendIntervalMs, platform::Event& closing);

    // Cycles through the frames, with the file interval after each cycle,
    // until g_bStopFileSend is set.
    static void LoopFrames(const DebugFrameWriter& writer, const Frames& frames,
                           unsigned sendIntervalMs, unsigned fileIntervalMs,
                           platform::Event& closing);
};
