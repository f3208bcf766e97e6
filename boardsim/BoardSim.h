#pragma once

// The board stand-in: one controller board with one or two output cards,
// each serving its device object ("VornPCIe_00", ...) in a device folder,
// or, playing a USB board, with one USB port ("VornUSB_00", SimUsbPort) in
// their place, which is card 0 to the model.
// It answers at the driver and register level (SimCard) and passes command
// frames to an interpreter (SimFrameInterpreter) that plays the board's
// firmware. Without an interpreter the board takes frames and stays quiet.
//
// A command frame that starts with 0x55 and whose CRC over all 16 bytes is
// not 0 never reaches the interpreter: the board answers it with a report
// that itself fails the CRC check (opcode and unit of the bad frame, CRC byte
// inverted), which the program logs as a CRC error of its last command.
// Words that start with any other byte are byte strings of their own (Xaar
// console frames, the older protocol's frames and data blocks), which carry
// no CRC: they are taken as they are, whatever their last byte.
//
// Failure modes, for the tests of the program's error paths:
//   silent        the board sends no messages (the driver still answers)
//   answer delay  every message becomes readable only after a delay
//   corrupt CRC   the next n messages (or all, n < 0) carry a wrong CRC; or
//                  only the next n of one message number
//   drop / restore a card's device object vanishes, cutting open handles,
//                  and comes back powered up afresh

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "boardsim/SimCard.h"
#include "boardsim/SimFrame.h"
#include "boardsim/SimFrameInterpreter.h"
#include "boardsim/SimNews.h"
#include "boardsim/SimTrace.h"
#include "boardsim/SimUsbPort.h"

namespace boardsim {

struct BoardSimOptions {
    std::string deviceFolder;           // empty: platform::DeviceFolder()
    std::vector<int> deviceNumbers{0};  // device object number of each card
    std::vector<uint32_t> cardIndex;    // CARD_INDEX per card; default 1, 2, ...
    uint64_t dataRate = 0;              // bytes per second into the heads; 0 no limit
    std::size_t pipeSize = 64u << 20;   // bytes each card's data pipe buffers
    std::string tracePath;              // empty: no trace
    // A USB board of this protocol in place of the cards; the first device
    // number names its device object.
    std::optional<SimUsbProtocol> usb;
    // The cards Start serves, from the first (the others are not fitted until
    // ServeCards fits them); -1 every card.
    int servedCards = -1;
};

struct SimReceivedFrame {
    SimFrame bytes;
    bool crcError;
};

class BoardSim {
public:
    explicit BoardSim(BoardSimOptions options);
    ~BoardSim();
    BoardSim(const BoardSim&) = delete;
    BoardSim& operator=(const BoardSim&) = delete;

    // Creates the folder when missing and serves every card; false (and
    // nothing served) when a device object cannot be served.
    bool Start();
    void Stop();

    const BoardSimOptions& Options() const { return m_options; }
    const std::string& DeviceFolder() const { return m_folder; }
    int CardCount() const { return static_cast<int>(m_cards.size()); }
    SimCard& Card(int card) { return *m_cards.at(static_cast<std::size_t>(card)); }
    // The USB port of a stand-in playing a USB board, else null.
    SimUsbPort* UsbPort() { return m_usb.get(); }
    // Where messages can go: the cards, or the USB port.
    int PortCount() const { return m_usb ? 1 : CardCount(); }
    SimTrace& Trace() { return m_trace; }

    void SetInterpreter(std::shared_ptr<SimFrameInterpreter> interpreter);

    // A message the board sends on a card: sealed with its CRC, then subject
    // to the failure modes.
    void QueueMessage(int card, SimFrame message);
    // Messages that follow each other without another between them, as the
    // rows of a table the board reads back.
    void QueueMessages(int card, std::vector<SimFrame> messages);
    // As QueueMessage, but with seal false the bytes go out as given.
    void InjectMessage(int card, SimFrame message, bool seal = true);

    // Failure modes.
    void SetSilent(bool silent);
    bool Silent() const;
    void SetAnswerDelay(std::chrono::milliseconds delay);
    // number 0 and up: only messages of that board message number are
    // corrupted and counted.
    void CorruptMessageCrc(int count, int number = -1);
    bool DropCard(int card);
    bool RestoreCard(int card);
    // Serves the first `count` cards and takes the others away, as a machine
    // with that many cards fitted: a card that comes is powered up afresh,
    // one that stays is left as it is.
    void ServeCards(int count);
    // False for a card past those the machine has fitted (a one-card model's
    // second card), which is not there rather than dropped.
    bool CardFitted(int card) const;
    void SetDataRate(uint64_t bytesPerSecond);

    // What the board received. Byte strings of the Xaar head (whole words,
    // padded) are part of the frames' stream as they came.
    std::vector<SimReceivedFrame> Frames(int card) const;
    // The Xaar head's byte strings each as long as it says.
    std::vector<std::vector<uint8_t>> ByteStrings(int card) const;
    void ClearFrames();
    // Waits until the card has received at least count frames.
    bool WaitForFrames(int card, std::size_t count, std::chrono::milliseconds timeout) const;
    // What the board posts or changes that its reader may see (SimNews).
    std::shared_ptr<const SimNews> News() const;

    // Called by the cards.
    void OnCommandFrame(int card, const SimFrame& frame);
    // words: the string in the whole words it came in; length: its own.
    void OnByteString(int card, const std::vector<uint8_t>& words, std::size_t length);
    void OnRegisterWritten(int card, uint32_t bar, uint32_t offset, uint32_t value);
    void OnPrintData(int card, const uint8_t* data, std::size_t size);

private:
    std::shared_ptr<SimFrameInterpreter> Interpreter() const;
    void Deliver(int card, SimFrame message, bool mayCorrupt);
    // Inverts the message's CRC when the corrupt-CRC mode takes it (under
    // m_mutex).
    void CorruptLocked(SimFrame& message);
    bool ValidCard(int card) const { return card >= 0 && card < PortCount(); }
    bool PortPlugged(int card) const;
    void PostMessages(int card, const std::vector<SimFrame>& messages,
                      std::chrono::steady_clock::time_point visibleAt);

    BoardSimOptions m_options;
    std::string m_folder;
    SimTrace m_trace;
    std::vector<std::unique_ptr<SimCard>> m_cards;
    std::unique_ptr<SimUsbPort> m_usb;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_framesChanged;
    std::shared_ptr<SimFrameInterpreter> m_interpreter;
    const std::shared_ptr<SimNews> m_news = std::make_shared<SimNews>();
    std::vector<std::deque<SimReceivedFrame>> m_frames;
    std::vector<std::vector<uint8_t>> m_streamCarry;  // string bytes short of a frame
    std::vector<std::deque<std::vector<uint8_t>>> m_byteStrings;
    bool m_silent = false;
    std::chrono::milliseconds m_delay{0};
    int m_corruptCount = 0;
    int m_corruptNumber = -1;
    // The cards fitted; -1 every card. Read by the control channel's thread.
    std::atomic<int> m_fittedCards{-1};
};

// "VornPCIe_" and two digits.
std::string SimDeviceName(int number);

}  // namespace boardsim
