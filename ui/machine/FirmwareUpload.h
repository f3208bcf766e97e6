#pragma once

// The upload of an FPGA image to PCIe card 0 through its upgrade registers:
// register 16 clears the FPGA and reports the upgrade's status, register 96
// takes the image word by word. The upload runs on a thread of its own; the
// dialog reads its progress and, once the busy flag has dropped, its result.
// The thread shows nothing itself.
//
// The image is read and checked before the thread starts, so the bytes the
// operator confirmed are the bytes that go.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PcieCard;

class FirmwareUpload {
public:
    static constexpr uint32_t kControlRegister = 16;
    static constexpr uint32_t kDataRegister = 96;
    static constexpr uint32_t kBar = 3;
    static constexpr uint32_t kStartUpgrade = 10;
    static constexpr uint32_t kReadyForData = 4;
    static constexpr uint32_t kImageAccepted = 6;
    static constexpr uint32_t kClearFailedAbove = 200;
    // The clear is given up after this many polls of 100 ms.
    static constexpr int kClearPolls = 100;
    // No FPGA image of these cards comes near this size.
    static constexpr std::uintmax_t kMaxImageBytes = 64u * 1024u * 1024u;
    static constexpr int kFinalProgress = 51;

    // Board kind 0, the PCIe card: the file's name (not its folders) holds
    // "FPGA_PCIE_". No firmware of the other kinds can be sent from here.
    static bool MatchFirmwareFileToBoard(const std::string& path, int boardKind);

    // Reads a regular, non-empty file of at most kMaxImageBytes; false with
    // the image untouched otherwise.
    static bool ReadImage(const std::string& path, std::vector<uint8_t>& image);

    // The words written to register 96: four bytes each, high to low; a
    // last group of 1-3 bytes padded with zeros below.
    static std::vector<uint32_t> ImageWords(const std::vector<uint8_t>& image);

    FirmwareUpload() = default;
    ~FirmwareUpload();
    FirmwareUpload(const FirmwareUpload&) = delete;
    FirmwareUpload& operator=(const FirmwareUpload&) = delete;

    // Marks the upload busy, then starts the thread; false (nothing started)
    // while one runs or without a card.
    bool Start(std::shared_ptr<PcieCard> card, std::vector<uint8_t> image);
    bool Busy() const { return m_busy.load(); }
    int Progress() const { return m_progress.load(); }
    // The last upload's result: its text and whether it succeeded.
    std::string ResultText() const;
    bool Succeeded() const;
    // Waits for the thread to end.
    void Join();

private:
    void Run(std::shared_ptr<PcieCard> card, std::vector<uint8_t> image);
    bool Clear(PcieCard& card);
    void Finish(const char* text, bool success);

    std::atomic<bool> m_busy{false};
    std::atomic<int> m_progress{0};
    mutable std::mutex m_mutex;
    std::string m_result;
    bool m_success = false;
    std::thread m_thread;
};
