#pragma once

// A window that follows a long board transfer (the Xaar waveform download):
// it gets the transfer's progress as the window message WM_USER + 2 with the
// percentage in wParam. It is called on the sending thread; a window that
// lives on the user-interface thread hands the value over to it.

#include <cstdint>

inline constexpr uint32_t kMsgTransferProgress = 0x402;  // WM_USER + 2

class DeviceProgressTarget {
public:
    virtual ~DeviceProgressTarget() = default;
    virtual void OnDeviceMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};
