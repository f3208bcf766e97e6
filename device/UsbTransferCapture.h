#pragma once

// Watches the USB transport of one board object for as long as it lives:
// every transfer is kept with its bytes and time-out, in the order made.
// By default a transfer still takes nothing, as the transport does; with
// take-all each transfer is reported as taken whole, so that a sequence of
// frames that stops at the first frame not taken can be followed to its end.

#include <cstdint>
#include <mutex>
#include <vector>

class CDeviceUSB;

class UsbTransferCapture {
public:
    struct Transfer {
        std::vector<uint8_t> bytes;
        int timeout = 0;
    };

    explicit UsbTransferCapture(CDeviceUSB& device, bool takeAll = false);
    ~UsbTransferCapture();
    UsbTransferCapture(const UsbTransferCapture&) = delete;
    UsbTransferCapture& operator=(const UsbTransferCapture&) = delete;

    void SetTakeAll(bool takeAll);
    std::vector<Transfer> Transfers() const;
    std::vector<std::vector<uint8_t>> Frames() const;  // the bytes of each transfer
    void Clear();

private:
    int OnTransfer(const uint8_t* data, int size, int timeout);

    CDeviceUSB& m_device;
    mutable std::mutex m_mutex;
    bool m_takeAll;
    std::vector<Transfer> m_transfers;
};
