#include "boardsim/SimDataPipe.h"

#include <algorithm>
#include <cstring>

namespace boardsim {

void SimDataPipe::Configure(std::size_t capacity, uint64_t bytesPerSecond) {
    m_capacity = std::max<std::size_t>(capacity, 4096);
    m_rate = bytesPerSecond;
    m_ring.clear();
    m_ring.shrink_to_fit();
    Reset();
}

void SimDataPipe::Reset() {
    m_buffered = 0;
    m_writePos = 0;
    m_readPos = 0;
    m_credit = 0;
}

std::size_t SimDataPipe::Write(const uint8_t* data, std::size_t size, std::size_t unit,
                               Clock::time_point now, const Sink& sink) {
    unit = std::max<std::size_t>(unit, 1);
    if (m_rate == 0) {
        // Without a rate limit the data passes straight through.
        if (sink && size > 0) sink(data, size);
        m_writePos = (m_writePos + size) % m_capacity;
        m_readPos = m_writePos;
        m_totalTaken += size;
        return size;
    }
    Drain(now, sink);
    if (m_buffered == 0) m_lastDrain = now;
    const std::size_t room = m_capacity - m_buffered;
    const std::size_t take = std::min(size, room) / unit * unit;
    if (m_ring.size() != m_capacity) m_ring.assign(m_capacity, 0);
    for (std::size_t done = 0; done < take;) {
        const std::size_t piece = std::min(take - done, m_capacity - m_writePos);
        std::memcpy(m_ring.data() + m_writePos, data + done, piece);
        m_writePos = (m_writePos + piece) % m_capacity;
        done += piece;
    }
    m_buffered += take;
    m_totalTaken += take;
    return take;
}

void SimDataPipe::Drain(Clock::time_point now, const Sink& sink) {
    if (m_rate == 0 || m_buffered == 0) {
        m_lastDrain = now;
        m_credit = 0;
        return;
    }
    const double seconds = std::chrono::duration<double>(now - m_lastDrain).count();
    m_lastDrain = now;
    if (seconds <= 0) return;
    m_credit += seconds * static_cast<double>(m_rate);
    const auto count =
        static_cast<std::size_t>(std::min(m_credit, static_cast<double>(m_buffered)));
    m_credit -= static_cast<double>(count);
    Emit(count, sink);
    if (m_buffered == 0) m_credit = 0;
}

void SimDataPipe::Emit(std::size_t count, const Sink& sink) {
    while (count > 0) {
        const std::size_t piece = std::min(count, m_capacity - m_readPos);
        if (sink) sink(m_ring.data() + m_readPos, piece);
        m_readPos = (m_readPos + piece) % m_capacity;
        m_buffered -= piece;
        count -= piece;
    }
}

}  // namespace boardsim
