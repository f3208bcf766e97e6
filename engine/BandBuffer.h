#pragma once

// One band of nozzle words: the bytes the sender hands to a card for one
// pass. A job keeps two per card and fills one while the other is sent.
// Allocation does not throw: a band too big for the memory at hand leaves
// the buffer empty, and the job ends cleanly.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/transfer/LargePageBlock.h"

class BandBuffer {
public:
    // Allocates bytes (zeroed when asked); false, with the buffer empty, when
    // the memory is not there.
    bool Allocate(std::size_t bytes, bool zero);
    void Free();
    void Zero();

    uint8_t* Data() { return m_data.get(); }
    const uint8_t* Data() const { return m_data.get(); }
    std::size_t Bytes() const { return m_bytes; }
    bool Empty() const { return m_data == nullptr; }

private:
    LargePageBlock m_data;
    std::size_t m_bytes = 0;
};
