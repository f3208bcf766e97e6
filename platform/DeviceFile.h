#pragma once

// An open handle on a board device object: what CreateFile, DeviceIoControl,
// ReadFile and WriteFile give the program on the board's driver. The calls
// travel over the driver's local socket (DriverProtocol.h). One handle may be
// used by several threads; their calls are served one after the other.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class DeviceFile {
public:
    DeviceFile() = default;
    ~DeviceFile();
    DeviceFile(const DeviceFile&) = delete;
    DeviceFile& operator=(const DeviceFile&) = delete;

    // Opens the named device object of the device folder; false when no
    // driver serves it.
    bool Open(std::string_view deviceName);
    void Close();
    bool IsOpen() const;

    // A control call. bytesReturned (may be null) receives the output length.
    bool Control(uint32_t code, const void* in, uint32_t inLength, void* out, uint32_t outLength,
                 uint32_t* bytesReturned = nullptr);
    // length bytes are asked for; *done receives the count read.
    bool Read(void* buffer, std::size_t length, std::size_t* done);
    // *done receives the count the driver took.
    bool Write(const void* buffer, std::size_t length, std::size_t* done);

    // True when an open device exists under this name.
    static bool Probe(std::string_view deviceName);

private:
    bool Call(uint16_t op, uint32_t code, const void* in, uint32_t inLength, const void* extra,
              uint32_t extraLength, void* out, uint32_t outLength, uint32_t* length);
    void Fail();

    mutable std::mutex m_mutex;
    int m_fd = -1;
};

}  // namespace platform
