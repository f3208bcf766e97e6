#pragma once

// The USB transport of the board object, for the board types "UV_USB" and
// "UV_USB_V3". There is no USB board here: a transfer takes nothing, the
// connection state is 0 (neither connected nor not connected), and the pipe
// and rescan operations do nothing.
//
// Every transfer passes one point where a hook may look at the bytes (see
// UsbTransferCapture): what each command would put on the wire can be seen
// although nothing moves.

#include <cstdint>
#include <functional>
#include <mutex>

#include "device/CVornDeviceInterface.h"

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

    // Moves bytes to the board; gives the count taken: 0, or what the hook
    // gives when one is set. Transfers are served one at a time.
    virtual int UsbTransfer(const uint8_t* data, int size, int timeout);

    // Sees every transfer (bytes, size, time-out) and gives the count taken
    // in place of the transport; an empty hook removes it.
    using TransferHook = std::function<int(const uint8_t* data, int size, int timeout)>;
    void SetTransferHook(TransferHook hook);

    int CommandTimeout() const { return m_nCommandTimeout; }
    int DataTimeoutUnbidi() const { return m_nDataTimeoutUnbidi; }
    int DataTimeoutBidi() const { return m_nDataTimeoutBidi; }

protected:
    int m_nCommandTimeout = 0;
    int m_nDataTimeoutUnbidi = 0;
    int m_nDataTimeoutBidi = 0;

private:
    std::mutex m_mtxTransfer;
    TransferHook m_transferHook;
};
