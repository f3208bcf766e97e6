#pragma once

// Buffered reading from one end of a driver socket. Requests and replies are
// small records that often arrive several at a time (a frame is four register
// writes sent together); reading whatever is there at once instead of record
// by record saves a system call per record. Large bodies bypass the buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::driver {

class DriverReader {
public:
    explicit DriverReader(int fd = -1) : m_fd(fd) {}

    void Reset(int fd) {
        m_fd = fd;
        m_begin = m_end = 0;
    }

    // Reads exactly size bytes, polling up to spinMicros before blocking;
    // false on error, time-out or a closed peer.
    bool ReadExact(void* buffer, std::size_t size, int spinMicros);

    // Bytes received and not yet taken.
    std::size_t Buffered() const { return m_end - m_begin; }

private:
    // Waits for more bytes into the buffer; false on error or a closed peer.
    bool Fill(int spinMicros);

    int m_fd;
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(64 * 1024);
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

}  // namespace platform::driver
