#pragma once

// The Xaar 382 head console's byte strings as a transport sends them: text
// and value commands as one transfer each, a waveform file as numbered
// packets of up to 32 data bytes, with a progress report (WM_USER + 2) and a
// 50 ms pause after each packet when the file takes more than one. The
// transport is a function, so that any board transport can send them.

#include <cstdint>
#include <functional>

#include "device/DeviceProgressTarget.h"

class UsbXaarSender {
public:
    static constexpr int kWaveFileCode = 3207;
    static constexpr int kPacketPauseMs = 50;

    // Sends the bytes and gives the count the transport took.
    using Transport = std::function<int(const uint8_t* bytes, int size)>;

    // The sum of the bytes the transport took; 0, with nothing sent, for a
    // code without frames or a waveform file without data.
    static int Send(const Transport& transport, int code, const uint8_t* data, int length,
                    DeviceProgressTarget* progress);

private:
    static int SendWaveFile(const Transport& transport, const uint8_t* data, int length,
                            DeviceProgressTarget* progress);
};
