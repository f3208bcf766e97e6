#include "device/CDevicePCIE.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/BoardSettings.h"
#include "device/CommandLog.h"
#include "device/DeviceFrame.h"
#include "device/DeviceGlobals.h"
#include "device/PcieCard.h"
#include "platform/Clock.h"

namespace {

// The unit both directions are set to when the cards are opened.
constexpr uint16_t kTransferUnit = 128;

// A card holding part of a message gets this many short waits to finish it.
constexpr int kDepthWaits = 3;
constexpr int kDepthWaitMs = 40;

constexpr int kWordsPerFrame = 4;

// A card's index register when it cannot be read: not the card that is to
// be card 0.
constexpr uint32_t kUnknownCardIndex = 0;

uint32_t CardIndexOf(PcieCard* card) {
    uint32_t value = kUnknownCardIndex;
    if (!card->ReadRegister(VIRTEX5_CARD_INDEX, &value)) value = kUnknownCardIndex;
    return value;
}

void LogCardIndex(int position, uint32_t value) {
    if (!IsDebugLogging()) return;
    char line[64];
    std::snprintf(line, sizeof line, "Device(%d) VIRTEX5_CARD_INDEX: %d", position,
                  static_cast<int>(value));
    LogCommand(line);
}

}  // namespace

CDevicePCIE::CDevicePCIE() : CVornDeviceInterface(nullptr) {
    ClampBoardTimeouts(&m_nCommandTimeout, &m_nDataTimeoutUnbidi, &m_nDataTimeoutBidi);
}

CDevicePCIE::~CDevicePCIE() = default;

void CDevicePCIE::RescanDevices() {
    std::lock_guard lock(m_mtxCommand);
    RescanLocked();
}

void CDevicePCIE::ResetDevice() {
    std::lock_guard lock(m_mtxCommand);
    RescanLocked();
}

// The rescan deletes the cards the pointers refer to, so they are cleared
// first: a board that is gone reads as not connected instead of leaving
// pointers to freed cards. The command lock keeps frame senders off the
// cards meanwhile.
void CDevicePCIE::RescanLocked() {
    m_pCard0 = nullptr;
    m_pCard1 = nullptr;
    {
        std::lock_guard cards(m_cardsMutex);
        m_shared0.reset();
        m_shared1.reset();
    }
    g_pcieDeviceList.Rescan();
    OpenDevice();
}

std::shared_ptr<PcieCard> CDevicePCIE::SharedCard(int which) const {
    std::lock_guard cards(m_cardsMutex);
    return which == 0 ? m_shared0 : m_shared1;
}

void CDevicePCIE::ReleaseDevice() {}

int CDevicePCIE::OpenDevice() {
    const int count = g_pcieDeviceList.Count();
    if (count < 1) return 0;
    if (BoardSettings::FromStore(Param()).outputCardNum <= 1) {
        std::shared_ptr<PcieCard> shared = g_pcieDeviceList.ShareDevice(0);
        PcieCard* card = shared.get();
        if (card == nullptr) return 0;
        {
            std::lock_guard cards(m_cardsMutex);
            m_shared0 = shared;
        }
        m_pCard0 = card;
        card->SetTransferUnit(kTransferUnit, true);
        card->SetTransferUnit(kTransferUnit, false);
        return 1;
    }
    if (count < 2) return 0;
    std::shared_ptr<PcieCard> sharedA = g_pcieDeviceList.ShareDevice(0);
    std::shared_ptr<PcieCard> sharedB = g_pcieDeviceList.ShareDevice(1);
    PcieCard* a = sharedA.get();
    PcieCard* b = sharedB.get();
    if (a == nullptr || b == nullptr) return 0;
    const uint32_t indexA = CardIndexOf(a);
    LogCardIndex(0, indexA);
    const uint32_t indexB = CardIndexOf(b);
    LogCardIndex(1, indexB);
    // The card whose index register reads 1 is card 0. When both read 1 the
    // first listed is card 0; when neither does, the second listed when both
    // read the same, else the first listed (so that both places are filled).
    bool aFirst;
    if (indexA == 1)
        aFirst = true;
    else if (indexB == 1)
        aFirst = false;
    else
        aFirst = indexA != indexB;
    {
        std::lock_guard cards(m_cardsMutex);
        m_shared0 = aFirst ? sharedA : sharedB;
        m_shared1 = aFirst ? sharedB : sharedA;
    }
    m_pCard0 = aFirst ? a : b;
    m_pCard1 = aFirst ? b : a;
    for (PcieCard* card : {a, b}) {
        card->SetTransferUnit(kTransferUnit, true);
        card->SetTransferUnit(kTransferUnit, false);
    }
    return 1;
}

int CDevicePCIE::GetConnectState() {
    if (m_pCard0 == nullptr) return kNotConnected;
    if (BoardSettings::FromStore(Param()).TwoOutputCards() && m_pCard1 == nullptr) return kNotConnected;
    return kConnected;
}

// Writes the packet as FIFO words, at least four, the last zero-padded, and
// gives the bytes of the packet carried by the words that were written.
int CDevicePCIE::WriteFrameWords(PcieCard* card, const uint8_t* bytes, int size, bool logErrors) {
    const int length = std::max(size, 0);
    const auto words = static_cast<std::size_t>(std::max(kWordsPerFrame, (length + 3) / 4));
    std::vector<uint8_t> padded(words * 4, 0);
    if (length > 0) std::memcpy(padded.data(), bytes, static_cast<std::size_t>(length));
    std::vector<uint32_t> values(words);
    for (std::size_t i = 0; i < words; ++i) values[i] = FrameWord(padded.data(), i);
    std::unique_ptr<bool[]> ok(new bool[words]);
    card->WriteRegisterWords(VIRTEX5_CMD_FIFO, values.data(), words, ok.get());
    int written = 0;
    for (std::size_t i = 0; i < words; ++i) {
        if (ok[i]) {
            written += std::clamp(length - 4 * static_cast<int>(i), 0, 4);
        } else if (logErrors) {
            char line[64];
            std::snprintf(line, sizeof line, "WriteRegister VIRTEX5_CMD_FIFO error reg[%zu]!", i);
            LogCommand(line);
        }
    }
    return written;
}

int CDevicePCIE::OutCom(uint8_t* frame, int size, int timeout, int toSecondCard) {
    if (toSecondCard == 1) return WritePipe1(frame, size, timeout);
    std::lock_guard lock(m_mtxCommand);
    if (m_pCard0 == nullptr) return 0;
    if (size == static_cast<int>(kFrameSize)) frame[15] = CalcFrameCrc(frame, 15);
    return SendToCard0(frame, size);
}

// Only command frames carry a CRC: the other byte strings end where their
// own format says (a Xaar frame of 16 bytes ends in its carriage return).
int CDevicePCIE::OutBytes(const uint8_t* bytes, int size, int /*timeout*/) {
    std::lock_guard lock(m_mtxCommand);
    return SendToCard0(bytes, size);
}

int CDevicePCIE::SendToCard0(const uint8_t* frame, int size) {
    PcieCard* card = m_pCard0;
    if (card == nullptr) return 0;
    const int written = WriteFrameWords(card, frame, size, true);
    if (IsDebugLogging() && !(size > 0 && frame[0] == 0xFF)) {
        std::string line = "--> OutCom: " + std::to_string(size) + " bytes";
        if (written < size) line += "(ERR)";
        if (size > 0)
            line += " ( " + FormatTrafficBytes(frame, static_cast<std::size_t>(size)) + ")";
        LogCommand(line);
    }
    return written;
}

int CDevicePCIE::WritePipe1(uint8_t* frame, int size, int /*timeout*/) {
    std::lock_guard lock(m_mtxCommand);
    PcieCard* card = m_pCard1;
    if (card == nullptr) return 0;
    const bool debug = IsDebugLogging();
    if (debug) LogCommand("/////WritePipe1/////");
    if (size == static_cast<int>(kFrameSize)) frame[15] = CalcFrameCrc(frame, 15);
    const int written = WriteFrameWords(card, frame, size, false);
    if (debug && !(size > 0 && frame[0] == 0xFF)) {
        std::string line = "--> OutCom(2): " + std::to_string(size) + " bytes";
        line +=
            " ( " + FormatTrafficBytes(frame, static_cast<std::size_t>(std::max(size, 0))) + ")";
        LogCommand(line);
    }
    return written;
}

bool CDevicePCIE::ReadDepth(PcieCard* card, uint32_t* depth) {
    if (card->ReadRegister(VIRTEX5_MSG_FIFO_DEPTH, depth)) return true;
    LogCommand("ReadRegister VIRTEX5_MSG_FIFO_DEPTH error!");
    return false;
}

int CDevicePCIE::InCom(uint8_t* buffer, int* size, PcieCard* card) {
    if (card == nullptr) card = m_pCard0;
    if (card == nullptr) return 0;
    uint32_t depth = 0;
    if (!ReadDepth(card, &depth)) return 0;
    if (depth == 0) {
        *size = 0;
        return 0;
    }
    for (int wait = 0; depth < kWordsPerFrame && wait < kDepthWaits; ++wait) {
        platform::Clock::Sleep(kDepthWaitMs);
        if (!ReadDepth(card, &depth)) return 0;
    }
    const uint32_t count = std::min<uint32_t>(depth, kWordsPerFrame);
    uint32_t words[kWordsPerFrame] = {};
    bool ok[kWordsPerFrame] = {};
    card->ReadRegisterWords(VIRTEX5_MSG_FIFO, words, count, ok);
    DeviceMessage message{};
    for (uint32_t i = 0; i < count; ++i) {
        if (!ok[i]) {
            LogCommand("ReadRegister VIRTEX5_MSG_FIFO error!");
            return 0;
        }
        StoreFrameWord(message.data(), i, words[i]);
    }
    // A message broken off is dropped whole, so the next read starts at a
    // frame boundary again.
    if (count < kWordsPerFrame) {
        if (IsDebugLogging()) LogCommand("VIRTEX5_MSG_FIFO_DEPTH < 4");
        *size = 0;
        return 0;
    }
    std::memcpy(buffer, message.data(), message.size());
    *size = static_cast<int>(kFrameSize);
    if (IsDebugLogging()) {
        const bool fromCard0 = card == m_pCard0;
        std::string line = fromCard0 ? "<-- InCom : " : "<-- InCom(2) : ";
        line += std::to_string(kFrameSize) + " bytes ( " +
                FormatTrafficBytes(message.data(), message.size()) + ")";
        LogCommand(line);
    }
    return 1;
}
