#pragma once

// A bounded ring of bytes, the storage of the card's data pipe and of its
// debug loopback. The storage is allocated when first written, so a card
// that never receives data costs nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace boardsim {

class SimByteRing {
public:
    explicit SimByteRing(std::size_t capacity);

    // Appends the bytes; the caller takes no more than Room().
    void Push(const uint8_t* data, std::size_t size);
    // Removes count bytes (at most Size()) from the front, handing them to
    // the visitor in their contiguous pieces.
    using Visitor = std::function<void(const uint8_t* data, std::size_t size)>;
    void Pop(std::size_t count, const Visitor& visit);
    // Both positions move on by size, as if the bytes passed through at once.
    void PassThrough(std::size_t size);
    void Clear();

    std::size_t Capacity() const { return m_capacity; }
    std::size_t Size() const { return m_size; }
    std::size_t Room() const { return m_capacity - m_size; }
    std::size_t WritePosition() const { return (m_head + m_size) % m_capacity; }
    std::size_t ReadPosition() const { return m_head; }

private:
    std::size_t m_capacity;
    std::vector<uint8_t> m_bytes;
    std::size_t m_head = 0;  // next byte to read
    std::size_t m_size = 0;
};

}  // namespace boardsim
