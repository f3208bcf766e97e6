/*
 * Moves data to and from a USB board through control calls on three device files, one for each
 * pipe. Open leaves all three open or closes them again. BulkWrite finds the file with Pipe, cuts
 * the data into pieces and advances by the count WriteOnce reports, while BulkRead makes a single
 * call and returns what it got.
 */
#include "platform/UsbDevice.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/UsbDriverProtocol.h"

namespace platform {

namespace drv = platform::driver;

namespace {

// How long a writer waits before it offers the board the rest again.
constexpr auto kRetryPause = std::chrono::milliseconds(1);

}  // namespace

std::string UsbDevice::DeviceName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", drv::kUsbDevicePrefix, number);
    return name;
}

bool UsbDevice::Open(std::string_view deviceName) {
    // The chain stops at the first pipe that fails, so Close below also has to undo the ones
    // already opened.
    const bool opened = m_commandOut.Open(deviceName) && m_dataOut.Open(deviceName) &&
                        m_messageIn.Open(deviceName);
    if (!opened) Close();
    return opened;
}

void UsbDevice::Close() {
    m_commandOut.Close();
    m_dataOut.Close();
    m_messageIn.Close();
}

bool UsbDevice::IsOpen() const {
    return m_commandOut.IsOpen() && m_dataOut.IsOpen() && m_messageIn.IsOpen();
}

DeviceFile* UsbDevice::Pipe(uint32_t pipe) {
    switch (pipe) {
        case drv::kUsbPipeCommandOut:
            return &m_commandOut;
        case drv::kUsbPipeDataOut:
            return &m_dataOut;
        case drv::kUsbPipeMessageIn:
            return &m_messageIn;
        default:
            return nullptr;
    }
}

int UsbDevice::WriteOnce(DeviceFile& file, uint32_t pipe, const uint8_t* data, int size,
                         int timeoutMs) {
    drv::UsbBulkTransfer header;
    header.pipe = pipe;
    // A negative time-out would turn into a huge unsigned one, so it is sent as 0.
    header.timeoutMs = static_cast<uint32_t>(std::max(timeoutMs, 0));
    // The control call takes one input buffer, so the header and the data are copied into one
    // block, header first.
    std::vector<uint8_t> request(sizeof header + static_cast<std::size_t>(size));
    std::memcpy(request.data(), &header, sizeof header);
    if (size > 0) std::memcpy(request.data() + sizeof header, data, static_cast<std::size_t>(size));
    drv::UsbBulkWriteResult result;
    uint32_t returned = 0;
    if (!file.Control(drv::kIoctlUsbBulkWrite, request.data(),
                      static_cast<uint32_t>(request.size()), &result, sizeof result, &returned) ||
        returned != sizeof result)
        return -1;
    // A driver cannot have taken more than it was given.
    return static_cast<int>(std::min<uint32_t>(result.taken, static_cast<uint32_t>(size)));
}

int UsbDevice::BulkWrite(uint32_t pipe, const uint8_t* data, int size, int timeoutMs) {
    DeviceFile* file = Pipe(pipe);
    if (file == nullptr || data == nullptr || size <= 0) return 0;
    // One deadline covers the whole write. It is tested only after a piece has been offered, so
    // even a time-out of 0 makes one attempt.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int sent = 0;
    while (sent < size) {
        // A write of 70 MiB goes out as 32, 32 and 6 MiB when the board takes each piece whole.
        const int piece = std::min(size - sent, static_cast<int>(drv::kUsbMaxTransfer));
        const int taken = WriteOnce(*file, pipe, data + sent, piece, timeoutMs);
        if (taken < 0) break;
        sent += taken;
        if (sent == size || std::chrono::steady_clock::now() >= until) break;
        // Pause only when nothing was taken; after a partial write the rest is offered at once.
        if (taken == 0) std::this_thread::sleep_for(kRetryPause);
    }
    // A failed call also ends here, so a count below size can mean a time-out or a lost device.
    return sent;
}

int UsbDevice::BulkRead(uint32_t pipe, uint8_t* buffer, int size) {
    DeviceFile* file = Pipe(pipe);
    if (file == nullptr || buffer == nullptr || size <= 0 || !file->IsOpen()) return -1;
    drv::UsbBulkTransfer header;
    header.pipe = pipe;
    uint32_t returned = 0;
    if (!file->Control(drv::kIoctlUsbBulkRead, &header, sizeof header, buffer,
                       static_cast<uint32_t>(size), &returned))
        return -1;
    return static_cast<int>(std::min<uint32_t>(returned, static_cast<uint32_t>(size)));
}

}  // namespace platform
