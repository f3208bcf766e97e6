#pragma once

// An open USB board as its driver shows it (UsbDriverProtocol.h): the bulk
// pipes of one device object, each on a handle of its own so that a long
// print-data write does not hold up the message reads or the commands.
// One pipe may be used by several threads; their transfers are served one
// after the other.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DeviceFile.h"

namespace platform {

class UsbDevice {
public:
    UsbDevice() = default;
    UsbDevice(const UsbDevice&) = delete;
    UsbDevice& operator=(const UsbDevice&) = delete;

    // Opens every pipe of the named device object; false (and nothing open)
    // when no driver serves it.
    bool Open(std::string_view deviceName);
    void Close();
    // True while every pipe is open; a pipe whose driver went away closes.
    bool IsOpen() const;

    // Sends size bytes to a bulk OUT pipe; gives the count the board took.
    // What the board does not take at once is offered again until the
    // time-out (milliseconds) has passed; a lost device ends it at once.
    int BulkWrite(uint32_t pipe, const uint8_t* data, int size, int timeoutMs);

    // Reads whole messages of a bulk IN pipe into buffer; gives the count
    // read, 0 when none waits, -1 when the pipe is not open or the call
    // failed.
    int BulkRead(uint32_t pipe, uint8_t* buffer, int size);

    // The device object name of USB board n ("VornUSB_00" ...).
    static std::string DeviceName(int number);

private:
    DeviceFile* Pipe(uint32_t pipe);
    // One bulk write call; the count taken, -1 when the call failed.
    int WriteOnce(DeviceFile& file, uint32_t pipe, const uint8_t* data, int size, int timeoutMs);

    DeviceFile m_commandOut;
    DeviceFile m_dataOut;
    DeviceFile m_messageIn;
};

}  // namespace platform
