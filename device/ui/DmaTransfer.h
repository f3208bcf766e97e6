#pragma once

// The card operations of the DMA tests: data written to and read from the
// card, each timed by the steady clock around the call alone, and the card's
// pending state.

#include <chrono>
#include <cstdint>

class PcieCard;

class DmaTransfer {
public:
    static constexpr int kBusy = 2;
    static constexpr int kEmpty = 1;

    // 2 while the card is busy (bit 2 of VIRTEX5_INT_PENDING), otherwise
    // bit 1 (1: nothing waits to be read back); -1 when the read failed.
    static int ReadIntPending(PcieCard& card);

    struct Result {
        bool ok = false;     // the call succeeded
        uint32_t bytes = 0;  // the bytes moved
        std::chrono::steady_clock::duration time{};
    };
    static Result Write(PcieCard& card, const uint8_t* data, uint32_t length);
    static Result Read(PcieCard& card, uint8_t* buffer, uint32_t length);
};
