/*
 * Stores bytes circularly in a fixed block, tracking only a read position and a fill count from
 * which the write position follows. Push copies in at the tail and Pop hands out from the head,
 * each splitting its run where the storage ends.
 */
#include "boardsim/SimByteRing.h"

#include <algorithm>
#include <cstring>

namespace boardsim {

// At least one byte, since every position is taken modulo the capacity.
SimByteRing::SimByteRing(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

void SimByteRing::Push(const uint8_t* data, std::size_t size) {
    if (m_bytes.size() != m_capacity) m_bytes.assign(m_capacity, 0);
    std::size_t tail = WritePosition();
    for (std::size_t done = 0; done < size;) {
        // With capacity 8, tail 6 and 5 bytes, this copies 2, wraps to 0, then copies 3.
        const std::size_t piece = std::min(size - done, m_capacity - tail);
        std::memcpy(m_bytes.data() + tail, data + done, piece);
        tail = (tail + piece) % m_capacity;
        done += piece;
    }
    m_size += size;
}

void SimByteRing::Pop(std::size_t count, const Visitor& visit) {
    while (count > 0) {
        const std::size_t piece = std::min(count, m_capacity - m_head);
        if (visit) visit(m_bytes.data() + m_head, piece);
        m_head = (m_head + piece) % m_capacity;
        m_size -= piece;
        count -= piece;
    }
}

void SimByteRing::PassThrough(std::size_t size) { m_head = (m_head + size) % m_capacity; }

void SimByteRing::Clear() {
    m_head = 0;
    m_size = 0;
}

}  // namespace boardsim
