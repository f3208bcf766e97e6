#include "device/CDeviceUSB.h"

CDeviceUSB::CDeviceUSB(void* owner) : CVornDeviceInterface(owner) {
    ClampBoardTimeouts(&m_nCommandTimeout, &m_nDataTimeoutUnbidi, &m_nDataTimeoutBidi);
}

CDeviceUSB::~CDeviceUSB() = default;

void CDeviceUSB::RescanDevices() {}
void CDeviceUSB::ResetDevice() {}
void CDeviceUSB::ReleaseDevice() {}
int CDeviceUSB::OpenDevice() { return 1; }
int CDeviceUSB::GetConnectState() { return 0; }
void CDeviceUSB::ResetDevicePipe() {}
void CDeviceUSB::ResetCardRegisters() {}
void CDeviceUSB::StopSendingPrintData() {}
void CDeviceUSB::SetHeadType(int) {}
void CDeviceUSB::SetReverseBitSel(int) {}

int CDeviceUSB::UsbTransfer(const uint8_t* data, int size, int timeout) {
    std::lock_guard lock(m_mtxTransfer);
    return m_transferHook ? m_transferHook(data, size, timeout) : 0;
}

void CDeviceUSB::SetTransferHook(TransferHook hook) {
    std::lock_guard lock(m_mtxTransfer);
    m_transferHook = std::move(hook);
}
