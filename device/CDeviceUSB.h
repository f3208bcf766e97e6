#pragma once

// The USB transport of the board object, for the board types "UV_USB" and
// "UV_USB_V3": the bulk pipes of the USB board's device object
// (platform/UsbDriverProtocol.h). Commands go to the command pipe with the
// command time-out, print data to the data pipe with the data time-out, and
// board messages are polled from the message pipe. The board is opened by
// RescanDevices (as the status threads' connect steps call it) and counts
// as connected (2000) while its pipes are open, else 2002; without a board
// a transfer takes nothing and no message is read.
//
// Every transfer passes one point where a hook may look at the bytes (see
// UsbTransferCapture) and report the count taken in place of the board.

#include <cstdint>
#include <functional>
#include <mutex>

#include "device/CVornDeviceInterface.h"
#include "platform/UsbDevice.h"

class CDeviceUSB : public CVornDeviceInterface {
public:
    explicit CDeviceUSB(void* owner = nullptr);
    ~CDeviceUSB() override;

    void RescanDevices() override;
    void ResetDevice() override;
    void ReleaseDevice() override;
    int OpenDevice() override;
    int GetConnectState() override;
    void ResetDevicePipe() override;
    void ResetCardRegisters() override;
    void StopSendingPrintData() override;
    void SetHeadType(int bitsPerPixel = -1) override;
    void SetReverseBitSel(int flag) override;

    enum class UsbPipe { Command, Data };

    // Moves bytes to the board; gives the count taken (what the hook gives
    // when one is set).
    virtual int UsbTransfer(const uint8_t* data, int size, int timeout,
                            UsbPipe pipe = UsbPipe::Command);

    // Sees every transfer (bytes, size, time-out) and gives the count taken
    // in place of the transport; an empty hook removes it.
    using TransferHook = std::function<int(const uint8_t* data, int size, int timeout)>;
    void SetTransferHook(TransferHook hook);

    int CommandTimeout() const { return m_nCommandTimeout; }
    int DataTimeoutUnbidi() const { return m_nDataTimeoutUnbidi; }
    int DataTimeoutBidi() const { return m_nDataTimeoutBidi; }

    // The USB board's device object number (0: "VornUSB_00").
    static constexpr int kDeviceNumber = 0;

protected:
    // Reads one message of the message pipe into message (16 bytes): 16,
    // 0 when none waits or the board sent something else, -1 when the board
    // is not open.
    int UsbReadMessage(uint8_t* message);

    int m_nCommandTimeout = 0;
    int m_nDataTimeoutUnbidi = 0;
    int m_nDataTimeoutBidi = 0;

private:
    std::mutex m_mtxHook;
    TransferHook m_transferHook;
    platform::UsbDevice m_usb;
};
