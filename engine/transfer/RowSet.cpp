#include "engine/transfer/RowSet.h"

#include <new>

#include "engine/transfer/LargePageBlock.h"

RowSet::RowSet(int rows, int rowBytes) : m_rowBytes(rowBytes > 0 ? rowBytes : 0) {
    if (rows <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_rowBytes);
    // The band is megabytes, most of it never written for a narrow job or a
    // test pattern: a zeroed block gets fresh pages from the system, zero
    // already, and touches none of them.
    m_block.reset(AllocateLargePageBlock(bytes > 0 ? bytes : 1, true));
    if (!m_block) throw std::bad_alloc();
    m_pointers.resize(static_cast<std::size_t>(rows));
    for (std::size_t r = 0; r < m_pointers.size(); ++r)
        m_pointers[r] = m_block.get() + r * static_cast<std::size_t>(m_rowBytes);
}

void RowSet::Free::operator()(unsigned char* block) const { FreeLargePageBlock(block); }
