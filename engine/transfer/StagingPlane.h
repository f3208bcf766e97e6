#pragma once

// The staging plane of a job: one row per pair of nozzle slot and data bit
// (row s x W + c for slot s and bit c of W-bit words), into which every
// channel places its band rows before the plane is transposed into nozzle
// words. Writer and reader use the one row pitch the plane gives.
//
// A pass touches only the spans its copies wrote; the plane remembers them
// per row and clears exactly those before the next pass, so rows no head
// drives and the margins of the rows are never written again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class StagingPlane {
public:
    // Bytes of a row for `columns` bits: whole 64-byte lines, an odd number
    // of them, so that the W rows of a slot never share a cache set (rows a
    // power of two apart read several times slower).
    static int RowPitch(int64_t columns);

    // Rows x pitch bytes, zeroed. False, with the plane empty, when the memory
    // is not there or the size does not fit.
    bool Allocate(int rows, int rowBytes);
    void Free();

    unsigned char* Data() { return m_data.get(); }
    const unsigned char* Data() const { return m_data.get(); }
    unsigned char* Row(int r) { return m_data.get() + static_cast<std::size_t>(r) * m_rowBytes; }
    int Rows() const { return m_rows; }
    int RowBytes() const { return m_rowBytes; }
    std::size_t Bytes() const { return static_cast<std::size_t>(m_rows) * m_rowBytes; }
    bool Empty() const { return m_data == nullptr; }

    // Bytes [first, end) of row r were written. Copies of different rows may
    // be recorded from different threads at once; one row has one writer.
    void MarkTouched(int r, int first, int end);
    // Zeroes every span written since the last clear.
    void ClearTouched();
    // Span of row r written since the last clear; first >= end when none.
    void TouchedSpan(int r, int* first, int* end) const;

private:
    struct Span {
        int first = 0;
        int end = 0;
    };
    struct FreeBlock {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char[], FreeBlock> m_data;
    std::vector<Span> m_touched;
    int m_rows = 0;
    int m_rowBytes = 0;
};
