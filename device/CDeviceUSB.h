#pragma once

// The USB transport of the board object, for the board types "UV_USB" and
// "UV_USB_V3". There is no USB board here: a transfer takes nothing, the
// connection state is 0 (neither connected nor not connected), and the pipe
// and rescan operations do nothing.

#include <cstdint>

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

    // Moves bytes to the board; gives the count taken.
    virtual int UsbTransfer(const uint8_t* data, int size, int timeout);

    int CommandTimeout() const { return m_nCommandTimeout; }
    int DataTimeoutUnbidi() const { return m_nDataTimeoutUnbidi; }
    int DataTimeoutBidi() const { return m_nDataTimeoutBidi; }

protected:
    int m_nCommandTimeout = 0;
    int m_nDataTimeoutUnbidi = 0;
    int m_nDataTimeoutBidi = 0;
};
