/*
 * Checks a firmware file, loads it and writes it to a PCIe card on a worker thread. Start hands
 * card and image to Run, which clears the card, writes the image word by word, waits and then
 * reads the card's verdict. Progress and the busy flag are updated as the work goes on, while the
 * result text and success flag are shared under a mutex. An upload's result is final once busy has
 * dropped.
 */
#include "ui/machine/FirmwareUpload.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <exception>
#include <fstream>

#include "device/PcieCard.h"
#include "platform/Clock.h"

namespace {

constexpr char kPcieToken[] = "FPGA_PCIE_";
constexpr std::size_t kMinPathLength = 5;
constexpr int kPollMs = 100;
constexpr int kRampFirst = 11;
constexpr int kRampLast = 49;
constexpr int kFinalWaitMs = 200;
constexpr int kClearingProgress = 10;

// Cuts at either kind of slash, so a token that appears only in a folder name does not make a file
// match.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool FirmwareUpload::MatchFirmwareFileToBoard(const std::string& path, int boardKind) {
    if (path.size() < kMinPathLength || boardKind != 0) return false;
    return FileName(path).find(kPcieToken) != std::string::npos;
}

// The caller's vector is replaced only after the whole file has been read; on failure it keeps its
// old content.
bool FirmwareUpload::ReadImage(const std::string& path, std::vector<uint8_t>& image) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<std::uintmax_t>(info.st_size) > kMaxImageBytes)
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that changed its length meanwhile is not the file that was checked.
    if (file.gcount() != static_cast<std::streamsize>(bytes.size()) || file.peek() != EOF)
        return false;
    image.swap(bytes);
    return true;
}

// Packs bytes with the first one highest and fills a short last word with zeros: 01 02 03 04 05
// becomes 0x01020304 and 0x05000000.
std::vector<uint32_t> FirmwareUpload::ImageWords(const std::vector<uint8_t>& image) {
    std::vector<uint32_t> words;
    words.reserve((image.size() + 3) / 4);
    for (std::size_t i = 0; i < image.size(); i += 4) {
        uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const uint32_t byte = i + k < image.size() ? image[i + k] : 0;
            word |= byte << (24 - 8 * k);
        }
        words.push_back(word);
    }
    return words;
}

// The worker uses this object's members, so destruction blocks until a running upload has ended.
FirmwareUpload::~FirmwareUpload() { Join(); }

void FirmwareUpload::Join() {
    if (m_thread.joinable()) m_thread.join();
}

std::string FirmwareUpload::ResultText() const {
    std::lock_guard lock(m_mutex);
    return m_result;
}

bool FirmwareUpload::Succeeded() const {
    std::lock_guard lock(m_mutex);
    return m_success;
}

bool FirmwareUpload::Start(std::shared_ptr<PcieCard> card, std::vector<uint8_t> image) {
    if (!card || m_busy.load()) return false;
    // A finished thread stays joinable until joined, and assigning a new std::thread over a
    // joinable one terminates the program.
    Join();
    {
        std::lock_guard lock(m_mutex);
        m_result.clear();
        m_success = false;
    }
    m_progress = 0;
    // Busy before the thread runs, so that nobody sees an upload that has
    // not begun as one that has ended.
    m_busy = true;
    m_thread = std::thread(
        [this, card = std::move(card), image = std::move(image)]() mutable { Run(card, image); });
    return true;
}

void FirmwareUpload::Finish(const char* text, bool success) {
    {
        std::lock_guard lock(m_mutex);
        m_result = QCoreApplication::translate("FirmwareUpload", text).toStdString();
        m_success = success;
    }
    // Cleared last, so whoever sees the upload as ended also finds its text and success flag in
    // place.
    m_busy = false;
}

// Requests the upgrade twice, 100 ms apart, then polls the same register. Ready ends the loop at
// once, a status above the failure limit gives up early, and other values are polled again until
// the tries run out.
bool FirmwareUpload::Clear(PcieCard& card) {
    card.WriteRegister(kControlRegister, kStartUpgrade, kBar);
    platform::Clock::Sleep(kPollMs);
    card.WriteRegister(kControlRegister, kStartUpgrade, kBar);
    for (int poll = 0; poll < kClearPolls; ++poll) {
        m_progress = kClearingProgress;
        uint32_t status = 2;
        card.ReadRegister(kControlRegister, &status, kBar);
        if (status == kReadyForData) return true;
        platform::Clock::Sleep(kPollMs);
        if (status > kClearFailedAbove) return false;
    }
    return false;
}

void FirmwareUpload::Run(std::shared_ptr<PcieCard> card, std::vector<uint8_t> image) {
    try {
        if (!Clear(*card)) {
            Finish(QT_TRANSLATE_NOOP("FirmwareUpload", "清除FPGA错误！"), false);
            return;
        }
        for (uint32_t word : ImageWords(image)) card->WriteRegister(kDataRegister, word, kBar);
        // The progress here follows time, not data, as the words are already written: 39 steps of
        // 100 ms give the card about 3.9 seconds, plus the final wait, before its status is read.
        for (int k = kRampFirst; k <= kRampLast; ++k) {
            m_progress = k;
            platform::Clock::Sleep(kPollMs);
        }
        m_progress = kFinalProgress;
        platform::Clock::Sleep(kFinalWaitMs);
        uint32_t status = 0;
        card->ReadRegister(kControlRegister, &status, kBar);
        if (status == kImageAccepted)
            Finish(QT_TRANSLATE_NOOP("FirmwareUpload", "发送成功！"), true);
        else
            Finish(QT_TRANSLATE_NOOP("FirmwareUpload", "FPGA超时错误！"), false);
    } catch (const std::exception&) {
        Finish(QT_TRANSLATE_NOOP("FirmwareUpload", "发送FPGA错误！"), false);
    }
}
