#pragma once

// The packet test of the PCIe debug dialog: a chosen number of equal
// packets written to the card ("Send data") or read from it ("Read data"),
// kept in "DMA_Write.bin" or "DMA_Read.bin" of the program's "Test" folder
// for the engineer to compare, with a message box at the end or at the
// first packet that failed.

#include <cstddef>
#include <cstdint>
#include <string>

class DmaTestHost;
class PcieCard;

struct DmaPacketTestRequest {
    enum Direction { kWrite = 0, kRead = 1 };
    enum DataType { kIncrease = 0, kDecrease = 1, kRandom = 2 };

    std::string path;
    int sizeKB = 0;
    int count = 0;
    int direction = kWrite;
    int dataType = kIncrease;
};

class DmaPacketTest {
public:
    // A packet is handed to the card in one call, whose length is 32-bit:
    // the largest size that fits, in KB.
    static constexpr int kMaxSizeKB = 4 * 1024 * 1024 - 1;
    // What the dialog refuses before starting: a negative size, and one whose
    // packet no card call can carry. Any count is taken; none below 1 moves
    // a packet.
    static bool Accepts(int sizeKB);

    // The file of the test in the "Test" folder of the program folder,
    // which is made when missing.
    static std::string FilePath(int direction);

    // Runs the test; sets g_evtDmaTestDone at the end unless the file could
    // not be made or the buffer not be had ("Out of memory!"). A count below
    // 0 leaves the file empty and says nothing.
    static void Run(PcieCard& card, const DmaPacketTestRequest& request, DmaTestHost& host);

    // The send buffer: byte i is i mod 256 (increase), 255 - i mod 256
    // (decrease), or the low byte of the next pseudo-random number.
    static void Fill(uint8_t* buffer, std::size_t size, int dataType);
};
