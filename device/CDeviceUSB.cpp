/*
 * Moves frames and print data to the USB board and polls its messages over one device handle,
 * which RescanDevices renews. The reset, register and head-setting operations of the base class
 * have empty bodies, so calling them on this transport changes nothing.
 */
#include "device/CDeviceUSB.h"

#include "device/DeviceFrame.h"
#include "platform/UsbDriverProtocol.h"

namespace drv = platform::driver;

CDeviceUSB::CDeviceUSB(void* owner) : CVornDeviceInterface(owner) {
    ClampBoardTimeouts(&m_nCommandTimeout, &m_nDataTimeoutUnbidi, &m_nDataTimeoutBidi);
}

CDeviceUSB::~CDeviceUSB() = default;

// The board is opened afresh, so that one that went away and came back (or
// was plugged in late) is found by the status threads' connect steps.
void CDeviceUSB::RescanDevices() {
    // Closing comes first because OpenDevice returns 1 at once while the handle is open and would
    // keep the old one.
    m_usb.Close();
    OpenDevice();
}

void CDeviceUSB::ResetDevice() {}
void CDeviceUSB::ReleaseDevice() {}

int CDeviceUSB::OpenDevice() {
    if (m_usb.IsOpen()) return 1;
    return m_usb.Open(platform::UsbDevice::DeviceName(kDeviceNumber)) ? 1 : 0;
}

int CDeviceUSB::GetConnectState() { return m_usb.IsOpen() ? kConnected : kNotConnected; }

void CDeviceUSB::ResetDevicePipe() {}
void CDeviceUSB::ResetCardRegisters() {}
void CDeviceUSB::StopSendingPrintData() {}
void CDeviceUSB::SetHeadType(int) {}
void CDeviceUSB::SetReverseBitSel(int) {}

int CDeviceUSB::UsbTransfer(const uint8_t* data, int size, int timeout, UsbPipe pipe) {
    {
        // The hook runs under this lock, so SetTransferHook waits for a running hook to return,
        // and a hook must not call either method itself.
        std::lock_guard lock(m_mtxHook);
        if (m_transferHook) return m_transferHook(data, size, timeout);
    }
    const uint32_t out = pipe == UsbPipe::Data ? drv::kUsbPipeDataOut : drv::kUsbPipeCommandOut;
    return m_usb.BulkWrite(out, data, size, timeout);
}

void CDeviceUSB::SetTransferHook(TransferHook hook) {
    std::lock_guard lock(m_mtxHook);
    m_transferHook = std::move(hook);
}

int CDeviceUSB::UsbReadMessage(uint8_t* message) {
    if (!m_usb.IsOpen()) return -1;
    const int got = m_usb.BulkRead(drv::kUsbPipeMessageIn, message, static_cast<int>(kFrameSize));
    if (got < 0) return -1;
    return got == static_cast<int>(kFrameSize) ? got : 0;
}
