/*
 * Keeps loop data in one byte ring that Write fills and Read drains, both cut down to whole units.
 * Neither looks at the on/off mode, so the caller decides when data goes this way.
 */
#include "boardsim/SimLoopback.h"

#include <algorithm>
#include <cstring>

namespace boardsim {

namespace {

constexpr uint32_t kBusyBit = 1u << 2;
constexpr uint32_t kEmptyBit = 1u << 1;

std::size_t WholeUnits(std::size_t count, std::size_t unit) {
    // A unit of 0 counts as 1, which avoids a division by zero; 10 bytes in units of 4 give 8.
    unit = std::max<std::size_t>(unit, 1);
    return count / unit * unit;
}

}  // namespace

SimLoopback::SimLoopback(std::size_t capacity) : m_ring(capacity) {}

void SimLoopback::OnDebugControl(uint32_t value) {
    m_on = value == kDdrLoop || value == kFiberLoop;
}

void SimLoopback::Reset() { m_ring.Clear(); }

void SimLoopback::PowerUp() {
    m_on = false;
    Reset();
}

std::size_t SimLoopback::Write(const uint8_t* data, std::size_t length, std::size_t unit) {
    const std::size_t take = WholeUnits(std::min(length, m_ring.Room()), unit);
    m_ring.Push(data, take);
    return take;
}

std::size_t SimLoopback::Read(uint8_t* buffer, std::size_t length, std::size_t unit) {
    const std::size_t give = WholeUnits(std::min(length, m_ring.Size()), unit);
    std::size_t done = 0;
    m_ring.Pop(give, [&](const uint8_t* data, std::size_t size) {
        std::memcpy(buffer + done, data, size);
        done += size;
    });
    // Zeroes the rest of the caller's buffer, while the returned count still covers loop data
    // alone.
    if (give < length) std::memset(buffer + give, 0, length - give);
    return give;
}

uint32_t SimLoopback::IntPending(std::size_t unit) const {
    uint32_t value = 0;
    if (m_ring.Room() < std::max<std::size_t>(unit, 1)) value |= kBusyBit;
    if (m_ring.Size() == 0) value |= kEmptyBit;
    return value;
}

}  // namespace boardsim
