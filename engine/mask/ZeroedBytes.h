#pragma once

// A block of bytes that starts zeroed. Large masks are allocated this way so
// that pages nobody writes cost nothing. Allocation does not throw: a block
// the memory cannot hold leaves the object empty.

#include <cstddef>
#include <cstdint>

class ZeroedBytes {
public:
    ZeroedBytes() = default;
    ~ZeroedBytes();
    ZeroedBytes(ZeroedBytes&& other) noexcept;
    ZeroedBytes& operator=(ZeroedBytes&& other) noexcept;
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;

    // Replaces the block by `bytes` zeroed bytes; false (and empty) when the
    // memory is not there. Zero bytes give an empty block and true.
    bool Allocate(std::size_t bytes);
    void Free();

    uint8_t* Data() { return m_data; }
    const uint8_t* Data() const { return m_data; }
    std::size_t Bytes() const { return m_bytes; }
    bool Empty() const { return m_data == nullptr; }

private:
    uint8_t* m_data = nullptr;
    std::size_t m_bytes = 0;
};
