/*
 * Sends a command through the caller's transport, as one frame from XaarEncoder or, for the wave
 * file code, as a run of packets. A long file blocks the caller through the pause after each
 * packet. A short result does not stop the run.
 */
#include "device/UsbXaarSender.h"

#include <algorithm>
#include <vector>

#include "device/XaarEncoder.h"
#include "platform/Clock.h"

namespace {

int Transfer(const UsbXaarSender::Transport& transport, const std::vector<uint8_t>& bytes) {
    return transport(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

int UsbXaarSender::Send(const Transport& transport, int code, const uint8_t* data, int length,
                        DeviceProgressTarget* progress) {
    if (code == kWaveFileCode) return SendWaveFile(transport, data, length, progress);
    std::vector<uint8_t> frame;
    if (!XaarEncoder::TextFrame(code, data, length, frame)) return 0;
    return Transfer(transport, frame);
}

int UsbXaarSender::SendWaveFile(const Transport& transport, const uint8_t* data, int length,
                                DeviceProgressTarget* progress) {
    if (data == nullptr || length <= 0) return 0;
    constexpr int kPacket = XaarEncoder::kPacketData;
    std::vector<uint8_t> packet;
    if (length <= kPacket) {
        XaarEncoder::WavePacket(data, length, 0, packet);
        return Transfer(transport, packet);
    }
    int taken = 0;
    // With 32-byte packets, 70 bytes go out as 32, 32 and 6 under indexes 0, 1 and 2.
    for (int index = 0, offset = 0; offset < length; ++index, offset += kPacket) {
        XaarEncoder::WavePacket(data + offset, std::min(kPacket, length - offset), index, packet);
        // Adds up the transport's results, so the sum counts packet bytes rather than file bytes.
        taken += Transfer(transport, packet);
        if (progress)
            progress->OnDeviceMessage(
                kMsgTransferProgress,
                static_cast<uintptr_t>(XaarEncoder::Progress(length, index + 1)), 0);
        platform::Clock::Sleep(kPacketPauseMs);
    }
    return taken;
}
