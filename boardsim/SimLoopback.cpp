#include "boardsim/SimLoopback.h"

#include <algorithm>
#include <cstring>

namespace boardsim {

namespace {

constexpr uint32_t kBusyBit = 1u << 2;
constexpr uint32_t kEmptyBit = 1u << 1;

std::size_t WholeUnits(std::size_t count, std::size_t unit) {
    unit = std::max<std::size_t>(unit, 1);
    return count / unit * unit;
}

}  // namespace

SimLoopback::SimLoopback(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

void SimLoopback::OnDebugControl(uint32_t value) {
    m_on = value == kDdrLoop || value == kFiberLoop;
}

void SimLoopback::Reset() {
    m_head = 0;
    m_size = 0;
}

void SimLoopback::PowerUp() {
    m_on = false;
    Reset();
}

std::size_t SimLoopback::Write(const uint8_t* data, std::size_t length, std::size_t unit) {
    const std::size_t take = WholeUnits(std::min(length, m_capacity - m_size), unit);
    if (m_ring.size() != m_capacity) m_ring.assign(m_capacity, 0);
    std::size_t tail = (m_head + m_size) % m_capacity;
    for (std::size_t done = 0; done < take;) {
        const std::size_t piece = std::min(take - done, m_capacity - tail);
        std::memcpy(m_ring.data() + tail, data + done, piece);
        tail = (tail + piece) % m_capacity;
        done += piece;
    }
    m_size += take;
    return take;
}

std::size_t SimLoopback::Read(uint8_t* buffer, std::size_t length, std::size_t unit) {
    const std::size_t give = WholeUnits(std::min(length, m_size), unit);
    for (std::size_t done = 0; done < give;) {
        const std::size_t piece = std::min(give - done, m_capacity - m_head);
        std::memcpy(buffer + done, m_ring.data() + m_head, piece);
        m_head = (m_head + piece) % m_capacity;
        done += piece;
    }
    m_size -= give;
    if (give < length) std::memset(buffer + give, 0, length - give);
    return give;
}

uint32_t SimLoopback::IntPending(std::size_t unit) const {
    uint32_t value = 0;
    if (m_capacity - m_size < std::max<std::size_t>(unit, 1)) value |= kBusyBit;
    if (m_size == 0) value |= kEmptyBit;
    return value;
}

}  // namespace boardsim
