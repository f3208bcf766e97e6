/*
 * Plays the board's side of the device ports: one port per simulated card, or a single USB port
 * that acts as card 0. What the ports receive arrives through the On... methods; frames and byte
 * strings are traced and kept for inspection, then passed to the interpreter if one is set.
 * Answers come back through the queue methods, which seal them, may suppress or corrupt them, and
 * post them to the port with the set delay. m_mutex guards the histories, the interpreter pointer
 * and the fault settings, and is released before a port or the interpreter is called.
 */
#include "boardsim/BoardSim.h"

#include <algorithm>
#include <cstdio>

#include "platform/DeviceFolder.h"

namespace boardsim {

namespace {

// The frames kept for inspection per card; older ones are let go.
constexpr std::size_t kFrameHistoryLimit = 1 << 16;

}  // namespace

// Pads the number to two digits: 3 gives "VornPCIe_03".
std::string SimDeviceName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "VornPCIe_%02d", number);
    return name;
}

// Creates the ports without plugging them; Start does that. The three per-card lists are sized
// here to match the ports, and the other methods index them by card number without growing them.
BoardSim::BoardSim(BoardSimOptions options) : m_options(std::move(options)) {
    m_folder = m_options.deviceFolder.empty() ? platform::DeviceFolder() : m_options.deviceFolder;
    if (m_options.usb) {
        const int number = m_options.deviceNumbers.empty() ? 0 : m_options.deviceNumbers[0];
        m_usb = std::make_unique<SimUsbPort>(*this, SimUsbDeviceName(number), *m_options.usb);
        m_frames.resize(1);
        m_streamCarry.resize(1);
        m_byteStrings.resize(1);
        return;
    }
    for (std::size_t i = 0; i < m_options.deviceNumbers.size(); ++i) {
        // A card with no index of its own gets its position plus one, so the first card is 1.
        const uint32_t index =
            i < m_options.cardIndex.size() ? m_options.cardIndex[i] : static_cast<uint32_t>(i + 1);
        m_cards.push_back(std::make_unique<SimCard>(
            *this, static_cast<int>(i), SimDeviceName(m_options.deviceNumbers[i]), index));
        m_cards.back()->ConfigurePipe(m_options.pipeSize, m_options.dataRate);
    }
    m_frames.resize(m_cards.size());
    m_streamCarry.resize(m_cards.size());
    m_byteStrings.resize(m_cards.size());
}

BoardSim::~BoardSim() {
    Stop();
    // The interpreter's own threads post to this board until they are
    // joined: before the members they post to (the news, the frames) go.
    if (const std::shared_ptr<SimFrameInterpreter> interpreter = Interpreter())
        interpreter->OnBoardGone();
}

// Opens the trace and the folder before any port appears. If a port cannot be plugged, Stop takes
// back those already plugged, so a failed start leaves none behind.
bool BoardSim::Start() {
    if (!m_trace.Open(m_options.tracePath)) return false;
    if (!platform::EnsureDeviceFolder(m_folder)) return false;
    m_fittedCards = m_options.servedCards;
    // A negative number serves all cards. With three cards and a value of 2, cards 0 and 1 are
    // plugged and card 2 stays absent until RestoreCard or ServeCards.
    const std::size_t served = m_options.servedCards < 0
                                   ? m_cards.size()
                                   : static_cast<std::size_t>(m_options.servedCards);
    for (std::size_t i = 0; i < m_cards.size() && i < served; ++i) {
        if (!m_cards[i]->Plug(m_folder)) {
            Stop();
            return false;
        }
    }
    if (m_usb && !m_usb->Plug(m_folder)) {
        Stop();
        return false;
    }
    return true;
}

void BoardSim::Stop() {
    for (auto& card : m_cards) card->Unplug();
    if (m_usb) m_usb->Unplug();
    m_trace.Close();
    m_news->Add();
}

void BoardSim::SetInterpreter(std::shared_ptr<SimFrameInterpreter> interpreter) {
    std::lock_guard lock(m_mutex);
    m_interpreter = std::move(interpreter);
}

// Returns a shared copy, so callers can use the interpreter without holding m_mutex. That matters
// because an interpreter that answers from within its callback takes the same mutex, and because
// SetInterpreter may replace it meanwhile.
std::shared_ptr<SimFrameInterpreter> BoardSim::Interpreter() const {
    std::lock_guard lock(m_mutex);
    return m_interpreter;
}

void BoardSim::QueueMessage(int card, SimFrame message) { InjectMessage(card, message, true); }

// Treats the batch as one unit: the silence and corruption settings are read under a single lock,
// and all messages become visible at the same moment. A silent board only traces them.
void BoardSim::QueueMessages(int card, std::vector<SimFrame> messages) {
    if (!ValidCard(card)) return;
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(m_mutex);
        for (SimFrame& message : messages) {
            SealFrame(message);
            if (m_silent) {
                m_trace.Bytes(card, "message-suppressed", message.data(), message.size());
            } else {
                // Must follow the sealing, which would otherwise compute a matching checksum
                // again.
                CorruptLocked(message);
            }
        }
        if (m_silent) return;
        delay = m_delay;
    }
    if (!PortPlugged(card)) return;
    for (const SimFrame& message : messages)
        m_trace.Bytes(card, "message", message.data(), message.size());
    PostMessages(card, messages, std::chrono::steady_clock::now() + delay);
}

bool BoardSim::PortPlugged(int card) const {
    return m_usb ? m_usb->IsPlugged() : m_cards[card]->IsPlugged();
}

// The messages are queued before the news is added, so whoever reacts to the news finds them in
// the port.
void BoardSim::PostMessages(int card, const std::vector<SimFrame>& messages,
                            std::chrono::steady_clock::time_point visibleAt) {
    if (m_usb)
        m_usb->QueueMessages(messages, visibleAt);
    else
        m_cards[card]->QueueMessages(messages, visibleAt);
    m_news->Add(visibleAt);
}

std::shared_ptr<const SimNews> BoardSim::News() const { return m_news; }

// Without sealing, the frame's own checksum bytes go out as given, which allows a deliberately
// wrong one. A pending corruption still applies.
void BoardSim::InjectMessage(int card, SimFrame message, bool seal) {
    if (!ValidCard(card)) return;
    if (seal) SealFrame(message);
    Deliver(card, message, true);
}

void BoardSim::Deliver(int card, SimFrame message, bool mayCorrupt) {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(m_mutex);
        if (m_silent) {
            m_trace.Bytes(card, "message-suppressed", message.data(), message.size());
            return;
        }
        if (mayCorrupt) CorruptLocked(message);
        delay = m_delay;
    }
    if (!PortPlugged(card)) return;
    m_trace.Bytes(card, "message", message.data(), message.size());
    PostMessages(card, {message}, std::chrono::steady_clock::now() + delay);
}

void BoardSim::SetSilent(bool silent) {
    std::lock_guard lock(m_mutex);
    m_silent = silent;
}

bool BoardSim::Silent() const {
    std::lock_guard lock(m_mutex);
    return m_silent;
}

void BoardSim::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

// The caller holds m_mutex. A count of 0 means off, a positive count runs down with each corrupted
// message, and a negative one never ends. A negative number matches any message.
void BoardSim::CorruptLocked(SimFrame& message) {
    if (m_corruptCount == 0) return;
    // The number is the low 11 bits of bytes 2 and 3, low byte first: 0x01, 0x53 gives 0x5301,
    // masked to 0x301, which is 769.
    const int number = (message[2] | message[3] << 8) & 0x7FF;
    if (m_corruptNumber >= 0 && number != m_corruptNumber) return;
    message[15] ^= 0xFF;
    if (m_corruptCount > 0) --m_corruptCount;
}

void BoardSim::CorruptMessageCrc(int count, int number) {
    std::lock_guard lock(m_mutex);
    m_corruptCount = count;
    m_corruptNumber = number;
}

bool BoardSim::DropCard(int card) {
    if (!ValidCard(card)) return false;
    if (m_usb)
        m_usb->Unplug();
    else
        m_cards[card]->Unplug();
    m_trace.Line(card, "dropped");
    m_news->Add();
    return true;
}

// Powers the port up before plugging it again. A card that is already plugged is left as it is and
// counts as success.
bool BoardSim::RestoreCard(int card) {
    if (!ValidCard(card)) return false;
    if (PortPlugged(card)) return true;
    if (m_usb) {
        m_usb->PowerUp();
        if (!m_usb->Plug(m_folder)) return false;
    } else {
        m_cards[card]->PowerUp();
        if (!m_cards[card]->Plug(m_folder)) return false;
    }
    m_trace.Line(card, "restored");
    m_news->Add();
    return true;
}

void BoardSim::ServeCards(int count) {
    // Set before the ports change, so CardFitted already gives the new answer while cards are
    // dropped or restored.
    m_fittedCards = count;
    for (int card = 0; card < CardCount(); ++card) {
        const bool fitted = card < count;
        // Only cards whose state differs are touched: going from three cards to two drops card 2
        // alone.
        if (fitted == m_cards[card]->IsPlugged()) continue;
        if (fitted)
            RestoreCard(card);
        else
            DropCard(card);
    }
}

bool BoardSim::CardFitted(int card) const {
    // Read once, so both comparisons use the same value.
    const int fitted = m_fittedCards;
    return fitted < 0 || card < fitted;
}

void BoardSim::SetDataRate(uint64_t bytesPerSecond) {
    // A rate change on a running board: nothing received is lost.
    for (auto& card : m_cards) card->SetPipeRate(bytesPerSecond);
    m_options.dataRate = bytesPerSecond;
}

std::vector<SimReceivedFrame> BoardSim::Frames(int card) const {
    std::lock_guard lock(m_mutex);
    if (!ValidCard(card)) return {};
    return {m_frames[card].begin(), m_frames[card].end()};
}

void BoardSim::ClearFrames() {
    std::lock_guard lock(m_mutex);
    for (auto& frames : m_frames) frames.clear();
    // Leftover bytes go too; otherwise they would become the start of the next frame recorded.
    for (auto& carry : m_streamCarry) carry.clear();
    for (auto& strings : m_byteStrings) strings.clear();
}

std::vector<std::vector<uint8_t>> BoardSim::ByteStrings(int card) const {
    std::lock_guard lock(m_mutex);
    if (!ValidCard(card)) return {};
    return {m_byteStrings[card].begin(), m_byteStrings[card].end()};
}

// Records the data in two forms. The full words join a per-card stream that is cut into 16-byte
// frames, while the byte string kept and passed on ends at length. With 20 bytes of words and a
// length of 18, one frame is recorded, 4 bytes are carried over and the string holds 18; another
// 12 bytes would complete the second frame.
void BoardSim::OnByteString(int card, const std::vector<uint8_t>& words, std::size_t length) {
    length = std::min(length, words.size());
    m_trace.Bytes(card, "bytes", words.data(), words.size());
    {
        std::lock_guard lock(m_mutex);
        if (!ValidCard(card)) return;
        auto& carry = m_streamCarry[card];
        carry.insert(carry.end(), words.begin(), words.end());
        auto& frames = m_frames[card];
        while (carry.size() >= 16) {
            SimReceivedFrame f{};
            std::copy(carry.begin(), carry.begin() + 16, f.bytes.begin());
            f.crcError = false;
            frames.push_back(f);
            carry.erase(carry.begin(), carry.begin() + 16);
            if (frames.size() > kFrameHistoryLimit) frames.pop_front();
        }
        auto& strings = m_byteStrings[card];
        strings.emplace_back(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(length));
        if (strings.size() > kFrameHistoryLimit) strings.pop_front();
    }
    m_framesChanged.notify_all();
    if (auto interpreter = Interpreter())
        interpreter->OnByteString(
            *this, card,
            std::vector<uint8_t>(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(length)));
}

// Counts all frames still in the history, not just those arriving after the call, so clear them
// first to wait for new ones. Frames let go at the history limit no longer count.
bool BoardSim::WaitForFrames(int card, std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    if (!ValidCard(card)) return false;
    return m_framesChanged.wait_for(lock, timeout, [&] { return m_frames[card].size() >= count; });
}

void BoardSim::OnCommandFrame(int card, const SimFrame& frame) {
    // Frames over USB carry no CRC of their own (the bus checks its packets).
    const bool crcError =
        !m_usb && frame[0] == kFrameStart && BoardCrc8(frame.data(), frame.size()) != 0;
    m_trace.Bytes(card, crcError ? "frame-crc-error" : "frame", frame.data(), frame.size());
    {
        std::lock_guard lock(m_mutex);
        auto& frames = m_frames[card];
        // The tail of a byte string shorter than a frame goes first, as its
        // own (zero-padded) frame.
        auto& carry = m_streamCarry[card];
        if (!carry.empty()) {
            SimReceivedFrame tail{};
            // The carry always fits, since OnByteString leaves fewer than 16 bytes in it.
            std::copy(carry.begin(), carry.end(), tail.bytes.begin());
            tail.crcError = false;
            frames.push_back(tail);
            carry.clear();
        }
        frames.push_back({frame, crcError});
        if (frames.size() > kFrameHistoryLimit) frames.pop_front();
    }
    m_framesChanged.notify_all();
    // A damaged frame stays in the history but never reaches the interpreter. The card answers
    // with a report that repeats the frame's bytes 1 to 3, the last without its upper four bits:
    // 0x95 becomes 0x05.
    if (crcError) {
        SimFrame report{};
        report[0] = kFrameStart;
        report[1] = frame[1];
        report[2] = frame[2];
        report[3] = static_cast<uint8_t>(frame[3] & 0x0F);
        report[4] = 0x20;
        SealFrame(report);
        // Inverting the last byte after sealing makes the report's own checksum wrong. Deliver
        // must therefore not corrupt it, as a second inversion would make it right again.
        report[15] ^= 0xFF;
        Deliver(card, report, false);
        return;
    }
    if (auto interpreter = Interpreter()) interpreter->OnCommandFrame(*this, card, frame);
}

void BoardSim::OnRegisterWritten(int card, uint32_t bar, uint32_t offset, uint32_t value) {
    if (auto interpreter = Interpreter())
        interpreter->OnRegisterWrite(*this, card, bar, offset, value);
}

// Print data is neither traced nor stored here; without an interpreter it is dropped.
void BoardSim::OnPrintData(int card, const uint8_t* data, std::size_t size) {
    if (auto interpreter = Interpreter()) interpreter->OnPrintData(*this, card, data, size);
}

}  // namespace boardsim
