/*
 * Cuts a frame into 32-bit words and hands them to the card's command FIFO in one call, holding
 * the lock only for that call.
 */
#include "device/ui/DebugFrameWriter.h"

#include "device/PcieCard.h"

DebugFrameWriter::DebugFrameWriter(PcieCard* card, std::mutex* commandLock)
    : m_card(card), m_commandLock(commandLock) {}

bool DebugFrameWriter::Write(const DeviceCommandFrame& frame) const {
    if (m_card == nullptr) return false;
    constexpr std::size_t kWords = kFrameSize / 4;
    uint32_t words[kWords];
    for (std::size_t i = 0; i < kWords; ++i) words[i] = FrameWord(frame.data(), i);
    bool ok[kWords] = {};
    {
        std::lock_guard lock(m_commandLock ? *m_commandLock : m_ownLock);
        m_card->WriteRegisterWords(VIRTEX5_CMD_FIFO, words, kWords, ok);
    }
    // One failed word is enough to report the whole frame as not written.
    for (bool written : ok)
        if (!written) return false;
    return true;
}
