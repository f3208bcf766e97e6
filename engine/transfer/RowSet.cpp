#include "engine/transfer/RowSet.h"

#include <cstring>

RowSet::RowSet(int rows, int rowBytes) : m_rowBytes(rowBytes > 0 ? rowBytes : 0) {
    if (rows <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_rowBytes);
    // Zeroed with one block fill: a value-initialised array is a byte loop
    // in an unoptimised build, and the band is megabytes.
    const std::size_t size = bytes > 0 ? bytes : 1;
    m_block = std::unique_ptr<unsigned char[]>(new unsigned char[size]);
    std::memset(m_block.get(), 0, size);
    m_pointers.resize(static_cast<std::size_t>(rows));
    for (std::size_t r = 0; r < m_pointers.size(); ++r)
        m_pointers[r] = m_block.get() + r * static_cast<std::size_t>(m_rowBytes);
}
