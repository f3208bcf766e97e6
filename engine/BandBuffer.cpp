#include "engine/BandBuffer.h"

#include <cstring>

bool BandBuffer::Allocate(std::size_t bytes, bool zero) {
    Free();
    // One byte at least, so that an allocated buffer is never taken for a
    // missing one.
    const std::size_t size = bytes == 0 ? 1 : bytes;
    // Large bands on large pages: the transposition writes them across
    // thousands of pages at once.
    m_data.reset(AllocateLargePageBlock(size, zero));
    if (!m_data) return false;
    m_bytes = bytes;
    return true;
}

void BandBuffer::Free() {
    m_data.reset();
    m_bytes = 0;
}

void BandBuffer::Zero() {
    if (m_data && m_bytes > 0) std::memset(m_data.get(), 0, m_bytes);
}
