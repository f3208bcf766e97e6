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

int CDeviceUSB::UsbTransfer(const uint8_t*, int, int) { return 0; }
