#pragma once

// The data stream of "Send IncVal": buffers of 1 MiB of counter data
// (00 00 00 00 01 01 01 01 ... FF FF FF FF 00 ...) written to the card while
// it is not busy, with the megabytes sent shown after each buffer, until
// "Print End" sets g_bStopIncValSend or the dialog closes.

#include <cstddef>
#include <cstdint>

class DmaTestHost;
class PcieCard;

class IncValStream {
public:
    static constexpr std::size_t kBuffer = 1u << 20;
    static constexpr int kBusyPauseMs = 50;

    static void Run(PcieCard& card, DmaTestHost& host);

    // Groups of four copies of value, value going up by one per group
    // (wrapping at 256, and carried on from one buffer to the next).
    static void Fill(uint8_t* buffer, std::size_t size, uint8_t& value);
};
