#pragma once

// The file loopback test of the PCIe debug dialog ("DMA file", "Fiber
// DMA"): the chosen file goes to the card in pieces of 2 MiB while whatever
// the card loops back is read and kept beside the file, under its name with
// "_dmatest" before the extension; at the end the time spent in the
// transfer calls and the speed of each direction are shown.
//
// The card may take a piece only in part, or stop taking and giving data:
// the rest of a piece is offered again and the read-back goes on only while
// data comes, so the test always ends.

#include <cstdint>
#include <string>
#include <vector>

class DmaTestHost;
class ExclusiveFile;
class PcieCard;

class DmaLoopbackTest {
public:
    static constexpr uint32_t kPiece = 2u << 20;
    // Tries in a row without a byte moved before a direction is given up,
    // with a short pause between them.
    static constexpr int kMaxStalls = 100;
    static constexpr int kStallPauseMs = 10;

    // "_dmatest" put before the last "." of the file name, or after the
    // name when it has none; the folder part is left as it is.
    static std::string OutputPath(const std::string& path);

    // "%d%%" of the bytes moved both ways over twice the padded length.
    static std::string ProgressText(uint64_t moved, uint64_t padded);
    // "DMA to device: (%.3fs  %.2fM/s)\r\n" and the "from" line; a speed
    // over no measurable time shows 0.
    static std::string ResultLine(const char* direction, double seconds, uint64_t length);
    // In place of a result line when a direction stopped moving data.
    static std::string ErrorLine(const char* direction, uint64_t bytes);

    DmaLoopbackTest(PcieCard& card, DmaTestHost& host, std::string path);

    // Sets g_evtDmaTestDone at the end unless a file did not open.
    void Run();

private:
    bool SendPiece();
    void ReadBackWhileBusy();
    bool ReadPiece();
    void ShowProgress();
    double Seconds(int64_t ticks) const;

    PcieCard& m_card;
    DmaTestHost& m_host;
    const std::string m_path;
    ExclusiveFile* m_out = nullptr;
    std::vector<uint8_t> m_send;
    std::vector<uint8_t> m_receive;
    uint64_t m_length = 0;
    uint64_t m_padded = 0;
    uint64_t m_sent = 0;
    uint64_t m_received = 0;
    uint64_t m_kept = 0;
    int64_t m_sendTicks = 0;
    int64_t m_receiveTicks = 0;
    bool m_sendFailed = false;
};
