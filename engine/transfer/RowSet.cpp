#include "engine/transfer/RowSet.h"

RowSet::RowSet(int rows, int rowBytes) : m_rowBytes(rowBytes > 0 ? rowBytes : 0) {
    if (rows <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_rowBytes);
    m_block =
        std::make_unique<unsigned char[]>(bytes > 0 ? bytes : 1);  // value-initialised: zeroed
    m_pointers.resize(static_cast<std::size_t>(rows));
    for (std::size_t r = 0; r < m_pointers.size(); ++r)
        m_pointers[r] = m_block.get() + r * static_cast<std::size_t>(m_rowBytes);
}
