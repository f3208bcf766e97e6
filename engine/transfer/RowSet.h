#pragma once

// A set of equally long row buffers addressed through a row-pointer array.
// The rows live in one zeroed block; a band feed exchanges the pointers of
// the array instead of copying rows, so the block always holds every row.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class RowSet {
public:
    RowSet() = default;
    RowSet(int rows, int rowBytes);

    // Null for a set that was never allocated.
    unsigned char** Rows() { return m_pointers.empty() ? nullptr : m_pointers.data(); }
    int RowCount() const { return static_cast<int>(m_pointers.size()); }
    int RowBytes() const { return m_rowBytes; }
    bool Empty() const { return m_pointers.empty(); }

private:
    struct Free {
        void operator()(unsigned char* block) const;
    };
    std::unique_ptr<unsigned char, Free> m_block;
    std::vector<unsigned char*> m_pointers;
    int m_rowBytes = 0;
};
