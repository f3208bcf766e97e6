/*
 * Serves fixed-size reads from a socket out of a buffer, so that one system call can bring in
 * several small records. ReadExact hands out what is buffered first, then either receives a large
 * remainder straight into the caller's memory or lets Fill fetch more. Bytes beyond the request
 * stay between m_begin and m_end for the next call, so mixing in direct reads of the socket would
 * lose their order.
 */
#include "platform/DriverReader.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/DriverSocket.h"

namespace platform::driver {

bool DriverReader::ReadExact(void* buffer, std::size_t size, int spinMicros) {
    if (size == 0) return true;  // nothing to read; the buffer may be null
    auto* out = static_cast<uint8_t*>(buffer);
    const std::size_t first = std::min(size, Buffered());
    std::memcpy(out, m_buffer.data() + m_begin, first);
    m_begin += first;
    std::size_t got = first;
    if (got == size) return true;
    // What is left of a large body goes straight to its place.
    if (size - got >= m_buffer.size() / 2)
        return RecvExact(m_fd, out + got, size - got, spinMicros);
    // Less than half the buffer is missing here: with 65536 bytes, at most 32767.
    while (got < size) {
        if (!Fill(spinMicros)) return false;
        const std::size_t take = std::min(size - got, Buffered());
        std::memcpy(out + got, m_buffer.data() + m_begin, take);
        m_begin += take;
        got += take;
    }
    return true;
}

bool DriverReader::Fill(int spinMicros) {
    // Discards the buffer's content, so it may run only once ReadExact has taken every byte.
    m_begin = m_end = 0;
    const std::size_t room = m_buffer.size();
    if (spinMicros > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spinMicros);
        for (unsigned round = 0;; ++round) {
            const ssize_t n = recv(m_fd, m_buffer.data(), room, MSG_DONTWAIT);
            if (n > 0) {
                m_end = static_cast<std::size_t>(n);
                return true;
            }
            if (n == 0) return false;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            // The clock is read only every 32nd round, first at round 31.
            if ((round & 31u) == 31u && std::chrono::steady_clock::now() >= until) break;
        }
    }
    for (;;) {
        const ssize_t n = recv(m_fd, m_buffer.data(), room, 0);
        if (n > 0) {
            m_end = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        // A receive time-out set on the socket ends here too, as EAGAIN.
        return false;
    }
}

}  // namespace platform::driver
