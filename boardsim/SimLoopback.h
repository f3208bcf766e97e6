#pragma once

// The card's debug loopback, which the service engineer's DMA tests use.
// Writing 0x11F (DDR loop) or 0x11E (fiber loop) to the debug control
// register 0x10 turns it on, any other value off; the reset value 31 on
// register 0x08 empties it. While it is on, data written to the card does
// not go to the heads but into a loop buffer, data reads take it back in the
// order written, and INT_PENDING tells the loop buffer's state: bit 2 while
// it cannot take a write unit more, bit 1 while it is empty.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "boardsim/SimByteRing.h"

namespace boardsim {

class SimLoopback {
public:
    static constexpr uint32_t kDebugControl = 0x10;
    static constexpr uint32_t kDdrLoop = 0x11F;
    static constexpr uint32_t kFiberLoop = 0x11E;
    static constexpr uint32_t kLoopReset = 31;
    // Two pieces of the loopback test.
    static constexpr std::size_t kDefaultCapacity = 4u << 20;

    explicit SimLoopback(std::size_t capacity = kDefaultCapacity);

    void OnDebugControl(uint32_t value);
    void Reset();    // empties the buffer; the mode stays
    void PowerUp();  // off and empty

    bool IsOn() const { return m_on; }
    std::size_t Buffered() const { return m_ring.Size(); }

    // Take as many whole units as fit, and give back as many whole units as
    // are buffered; each gives the count.
    std::size_t Write(const uint8_t* data, std::size_t length, std::size_t unit);
    std::size_t Read(uint8_t* buffer, std::size_t length, std::size_t unit);

    uint32_t IntPending(std::size_t unit) const;

private:
    SimByteRing m_ring;
    bool m_on = false;
};

}  // namespace boardsim
