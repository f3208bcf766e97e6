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
#include <vector>

#include "platform/DriverReader.h"

namespace platform {

class DeviceFile {
public:
    DeviceFile() = default;
    ~DeviceFile();
    DeviceFile(const DeviceFile&) = delete;
    DeviceFile& operator=(const DeviceFile&) = delete;

    // Opens the named device object of the device folder; false when no
    // driver serves it, when the folder may not be used (see
    // DeviceFolderProblem) or when the driver runs as another user.
    bool Open(std::string_view deviceName);
    void Close();
    bool IsOpen() const;

    // A control call. bytesReturned (may be null) receives the output length.
    bool Control(uint32_t code, const void* in, uint32_t inLength, void* out, uint32_t outLength,
                 uint32_t* bytesReturned = nullptr);
    // Several control calls sent at once and answered in order: the same
    // calls as one Control each, without waiting for one reply before the
    // next request goes out. Gives true when every call succeeded.
    struct ControlCall {
        uint32_t code = 0;
        const void* in = nullptr;
        uint32_t inLength = 0;
        void* out = nullptr;
        uint32_t outLength = 0;
        uint32_t returned = 0;  // filled in
        bool ok = false;        // filled in
    };
    bool ControlBatch(ControlCall* calls, std::size_t count);

    // length bytes are asked for; *done receives the count read.
    bool Read(void* buffer, std::size_t length, std::size_t* done);
    // *done receives the count the driver took, never more than length.
    bool Write(const void* buffer, std::size_t length, std::size_t* done);

    // True when an open device exists under this name.
    static bool Probe(std::string_view deviceName);

private:
    bool ReadReply(uint16_t op, void* out, uint32_t outLength, uint32_t* length);
    bool Call(uint16_t op, uint32_t code, const void* in, uint32_t inLength, const void* extra,
              uint32_t extraLength, void* out, uint32_t outLength, uint32_t* length);
    void Fail();

    mutable std::mutex m_mutex;
    int m_fd = -1;
    driver::DriverReader m_reader;
    std::vector<uint8_t> m_batch;
};

}  // namespace platform
