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
    // What the dialog accepts: a packet is at most one piece of print data
    // (16 MiB), and the count keeps the file and the total within bounds.
    static constexpr int kMinSizeKB = 1;
    static constexpr int kMaxSizeKB = 16 * 1024;
    static constexpr int kMaxCount = 65535;
    static bool Accepts(int sizeKB, int count);

    // The file of the test in the "Test" folder of the program folder,
    // which is made when missing.
    static std::string FilePath(int direction);

    // Runs the test; sets g_evtDmaTestDone at the end unless the file could
    // not be made.
    static void Run(PcieCard& card, const DmaPacketTestRequest& request, DmaTestHost& host);

    // The send buffer: byte i is i mod 256 (increase), 255 - i mod 256
    // (decrease), or the low byte of the next pseudo-random number.
    static void Fill(uint8_t* buffer, std::size_t size, int dataType);
};
