/*
 * Installs a hook on the device at construction, removes it at destruction, and records a copy of
 * each transfer the hook receives. One mutex guards the list and the take-all flag, and readers
 * get copies. The device must outlive this object.
 */
#include "device/UsbTransferCapture.h"

#include "device/CDeviceUSB.h"

UsbTransferCapture::UsbTransferCapture(CDeviceUSB& device, bool takeAll)
    : m_device(device), m_takeAll(takeAll) {
    m_device.SetTransferHook([this](const uint8_t* data, int size, int timeout) {
        return OnTransfer(data, size, timeout);
    });
}

// The hook captured this object's address, so it must not outlast it.
UsbTransferCapture::~UsbTransferCapture() { m_device.SetTransferHook({}); }

void UsbTransferCapture::SetTakeAll(bool takeAll) {
    std::lock_guard lock(m_mutex);
    m_takeAll = takeAll;
}

std::vector<UsbTransferCapture::Transfer> UsbTransferCapture::Transfers() const {
    std::lock_guard lock(m_mutex);
    return m_transfers;
}

std::vector<std::vector<uint8_t>> UsbTransferCapture::Frames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::vector<uint8_t>> frames;
    for (const Transfer& t : m_transfers) frames.push_back(t.bytes);
    return frames;
}

void UsbTransferCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_transfers.clear();
}

int UsbTransferCapture::OnTransfer(const uint8_t* data, int size, int timeout) {
    std::lock_guard lock(m_mutex);
    Transfer t;
    // A null or empty transfer is still recorded, without bytes.
    if (data != nullptr && size > 0) t.bytes.assign(data, data + size);
    t.timeout = timeout;
    m_transfers.push_back(std::move(t));
    return m_takeAll ? size : 0;
}
