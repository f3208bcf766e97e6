/*
 * Plays one interface card towards the program: control codes, register access and bulk data
 * transfers come in, and the card answers from its register map, message queue, data pipe,
 * loopback and firmware upgrade state. All of these are shared under one mutex. Register writes
 * are stored first; words sent to the command FIFO gather there until a four-word frame or a byte
 * string is complete, and the board is told of it after the lock is released. The board's answers
 * come back through the message queue, which the program empties by reading the message FIFO
 * register. Print data goes through the pipe to the board.
 */
#include "boardsim/SimCard.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "boardsim/BoardSim.h"

namespace boardsim {

namespace drv = platform::driver;

namespace {

using Clock = std::chrono::steady_clock;

// The driver's units at power-up and the largest units it accepts.
constexpr uint16_t kStartUnit = 4;
constexpr uint16_t kMaxUnit = 4096;

// Only this much of the program's register writes is kept for inspection;
// a stand-in that runs for days must not grow without bound.
constexpr std::size_t kHistoryLimit = 1 << 16;

// Offsets beyond this lie outside the BARs' register windows.
constexpr uint32_t kRegisterWindow = 0x10000;

// Cards lie 0x1000000 apart and each uses 0x300000 of that, so their ranges cannot overlap. Card 1
// gets 0xF1000000, 0xF1100000 and 0xF1200000.
drv::BarInfo BarInfoOf(int number) {
    drv::BarInfo info;
    const uint64_t base = 0xF0000000ull + static_cast<uint64_t>(number) * 0x1000000ull;
    info.address[0] = base;
    info.address[1] = base + 0x100000;
    info.address[2] = base + 0x200000;
    info.length[0] = 0x10000;
    info.length[1] = 0x10000;
    info.length[2] = 0x100000;
    return info;
}

// The longest possible text is 46 characters, so the buffer always holds it whole. Writes to BAR 3
// are shown without a BAR number.
std::string RegisterText(uint32_t bar, uint32_t offset, uint32_t value) {
    char text[64];
    if (bar == 3)
        std::snprintf(text, sizeof text, "register 0x%02X = 0x%08X", offset, value);
    else
        std::snprintf(text, sizeof text, "register bar%u 0x%02X = 0x%08X", bar, offset, value);
    return text;
}


// A Xaar head's byte string (it starts with 0xEE) is as long as it says:
// EE 01 n and EE 02 n are followed by n bytes, EE 03 takes one value byte.
// It arrives in whole words, at least the four of a frame; everything else
// comes as four-word frames.
struct ByteStringSize {
    // True for a byte string, false for a plain four-word frame.
    bool byteString;
    // How many FIFO writes make up the command, padding included.
    std::size_t words;
    // The command's own length; bytes after it in the last words are padding.
    std::size_t bytes;
};

// The first byte sent is the word's highest. 0xEE011400 announces 20 bytes: 3 + 20 = 23 bytes,
// rounded up to 6 words. 0xEE010200 needs 5 bytes, which fit in 2 words, but still takes the
// minimum of 4.
ByteStringSize CommandSize(uint32_t firstWord) {
    constexpr uint8_t kXaarStart = 0xEE;
    const auto b0 = static_cast<uint8_t>(firstWord >> 24);
    const auto kind = static_cast<uint8_t>(firstWord >> 16);
    const auto count = static_cast<uint8_t>(firstWord >> 8);
    if (b0 != kXaarStart) return {false, 4, 16};
    const std::size_t bytes = kind == 0x01 || kind == 0x02 ? 3u + count : 3u;
    return {true, std::max<std::size_t>(4, (bytes + 3) / 4), bytes};
}

}  // namespace

SimCard::SimCard(BoardSim& board, int number, std::string deviceName, uint32_t cardIndex)
    : m_board(board),
      m_number(number),
      m_deviceName(std::move(deviceName)),
      m_cardIndex(cardIndex),
      m_server(*this) {
    PowerUp();
}

// The server holds a reference to this card, so it is stopped while the card's members still
// exist.
SimCard::~SimCard() { Unplug(); }

bool SimCard::Plug(const std::string& folder) {
    return m_server.Start(folder + "/" + m_deviceName);
}

void SimCard::Unplug() { m_server.Stop(); }

// Puts the units back to their start values and empties registers, half-received commands,
// messages, pipe and loopback. The history of register writes is kept.
void SimCard::PowerUp() {
    std::lock_guard lock(m_mutex);
    m_units = {kStartUnit, kMaxUnit, kStartUnit, kMaxUnit};
    m_registers.clear();
    m_cmdWords.clear();
    m_messages.Clear();
    m_pipe.Reset();
    m_loop.PowerUp();
}

void SimCard::ConfigurePipe(std::size_t capacity, uint64_t bytesPerSecond) {
    std::lock_guard lock(m_mutex);
    m_pipe.Configure(capacity, bytesPerSecond);
}

void SimCard::SetPipeRate(uint64_t bytesPerSecond) {
    std::lock_guard lock(m_mutex);
    m_pipe.SetRate(bytesPerSecond, Clock::now(), PipeSink());
}

void SimCard::QueueMessage(const SimFrame& message, Clock::time_point visibleAt) {
    std::lock_guard lock(m_mutex);
    m_messages.Push(message, visibleAt);
}

// The whole batch goes in under one lock, so a message queued by another thread cannot land
// between two of these.
void SimCard::QueueMessages(const std::vector<SimFrame>& messages, Clock::time_point visibleAt) {
    std::lock_guard lock(m_mutex);
    for (const SimFrame& message : messages) m_messages.Push(message, visibleAt);
}

void SimCard::TruncateLastMessage(std::size_t keepWords) {
    std::lock_guard lock(m_mutex);
    m_messages.TruncateLast(keepWords);
}

// Looks without consuming: the message FIFO gives 0 here and keeps its word, and so does the
// status of an active firmware upgrade. A look at BAR 3 still drains the pipe up to the present.
uint32_t SimCard::PeekRegister(uint32_t offset, uint32_t bar) {
    std::lock_guard lock(m_mutex);
    return RegisterValue(bar, offset, false);
}

std::vector<SimRegisterWrite> SimCard::RegisterWrites() const {
    std::lock_guard lock(m_mutex);
    return {m_writeHistory.begin(), m_writeHistory.end()};
}

uint64_t SimCard::DataTaken() const {
    std::lock_guard lock(m_mutex);
    return m_pipe.TotalTaken();
}

drv::TransferUnits SimCard::Units() const {
    std::lock_guard lock(m_mutex);
    return m_units;
}

// The pipe receives this sink from callers that hold m_mutex. Board code that runs during such a
// call must therefore not come back into a method here that takes the lock.
SimDataPipe::Sink SimCard::PipeSink() {
    return [this](const uint8_t* data, std::size_t size) {
        m_board.OnPrintData(m_number, data, size);
    };
}

// Returns 0 or an errno value. Lengths are checked before anything is copied, and memcpy is used
// because the byte buffers promise no alignment for the structures. *returned stays 0 on failure
// and for the codes that only set something.
int SimCard::Control(uint32_t code, const uint8_t* in, uint32_t inLength, uint8_t* out,
                     uint32_t outLength, uint32_t* returned) {
    *returned = 0;
    switch (code) {
        case drv::kIoctlGetBarInfo: {
            if (outLength < sizeof(drv::BarInfo)) return EINVAL;
            const drv::BarInfo info = BarInfoOf(m_number);
            std::memcpy(out, &info, sizeof info);
            *returned = sizeof info;
            return 0;
        }
        case drv::kIoctlReadRegister: {
            drv::RegisterAccess access;
            if (inLength < sizeof access || outLength < sizeof access) return EINVAL;
            std::memcpy(&access, in, sizeof access);
            // Only the value is filled in; BAR and offset go back as they came. On an error the
            // output buffer is left untouched.
            if (const int err = ReadRegister(access.bar, access.offset, &access.value)) return err;
            std::memcpy(out, &access, sizeof access);
            *returned = sizeof access;
            return 0;
        }
        case drv::kIoctlWriteRegister: {
            drv::RegisterAccess access;
            if (inLength < sizeof access) return EINVAL;
            std::memcpy(&access, in, sizeof access);
            return WriteRegister(access.bar, access.offset, access.value);
        }
        case drv::kIoctlGetTransferUnits: {
            if (outLength < sizeof(drv::TransferUnits)) return EINVAL;
            const drv::TransferUnits units = Units();
            std::memcpy(out, &units, sizeof units);
            *returned = sizeof units;
            return 0;
        }
        case drv::kIoctlSetTransferUnits: {
            drv::TransferUnits units;
            if (inLength < sizeof units) return EINVAL;
            std::memcpy(&units, in, sizeof units);
            return SetUnits(units);
        }
        default:
            return EINVAL;
    }
}

// The maximums are the driver's own; a unit above them, or 0, is refused and
// the old units stay in force.
int SimCard::SetUnits(const drv::TransferUnits& units) {
    std::lock_guard lock(m_mutex);
    // Both units are checked before either is stored, so a request with one bad unit changes
    // neither. 4096 is accepted, 4097 refused.
    if (units.writeUnit == 0 || units.readUnit == 0 || units.writeUnit > m_units.writeMax ||
        units.readUnit > m_units.readMax)
        return EINVAL;
    m_units.writeUnit = units.writeUnit;
    m_units.readUnit = units.readUnit;
    m_board.Trace().Line(m_number, "units write " + std::to_string(units.writeUnit) + " read " +
                                       std::to_string(units.readUnit));
    return 0;
}

std::vector<uint8_t> SimCard::FirmwareImage() const {
    std::lock_guard lock(m_mutex);
    return m_upgrade.Image();
}

bool SimCard::FirmwareUpgradeStarted() const {
    std::lock_guard lock(m_mutex);
    return m_upgrade.Active();
}

void SimCard::FailFirmwareClear(bool fail) {
    std::lock_guard lock(m_mutex);
    m_upgrade.FailClear(fail);
}

void SimCard::RefuseFirmware(bool refuse) {
    std::lock_guard lock(m_mutex);
    m_upgrade.RefuseImage(refuse);
}

int SimCard::ReadRegister(uint32_t bar, uint32_t offset, uint32_t* value) {
    // Registers are 32-bit words, so the offset must be a multiple of 4; the last one accepted is
    // 0xFFFC.
    if (bar > 5 || offset >= kRegisterWindow || offset % 4 != 0) return EINVAL;
    std::lock_guard lock(m_mutex);
    *value = RegisterValue(bar, offset, true);
    return 0;
}

// The caller holds m_mutex. With consume set, reading the message FIFO takes a word out of it, so
// two reads in a row may differ.
uint32_t SimCard::RegisterValue(uint32_t bar, uint32_t offset, bool consume) {
    const auto now = Clock::now();
    if (bar == 3) {
        // The pipe is brought up to the present before any BAR 3 answer, so a program polling the
        // pointers or the busy and empty bits sees progress even when it writes nothing in
        // between.
        m_pipe.Drain(now, PipeSink());
        switch (offset) {
            case reg::kMsgFifo:
                return consume ? m_messages.PopWord(now) : 0;
            case reg::kCurWm:
                return m_pipe.WaterMark();
            case reg::kCurWrPtr:
                return m_pipe.WritePointer();
            case reg::kCurRdPtr:
                return m_pipe.ReadPointer();
            case reg::kMsgFifoDepth:
                return m_messages.Depth(now);
            case reg::kIntPending:
                // With the loopback on, its own state gives these bits. Otherwise full is judged
                // against the current write unit, so changing the unit can change the busy bit.
                if (m_loop.IsOn()) return m_loop.IntPending(m_units.writeUnit);
                return (m_pipe.IsFull(m_units.writeUnit) ? reg::kBusyBit : 0u) |
                       (m_pipe.IsEmpty() ? reg::kEmptyBit : 0u);
            case reg::kCardIndex:
                return m_cardIndex;
            case SimFirmwareUpgrade::kControl:
                // With no upgrade active this offset is an ordinary register and falls through to
                // the stored value.
                if (m_upgrade.Active()) return consume ? m_upgrade.ReadStatus() : 0;
                break;
            default:
                break;
        }
    }
    // A register never written, or cleared since, reads as 0.
    const auto it = m_registers.find({bar, offset});
    return it == m_registers.end() ? 0 : it->second;
}

// Stores the write under the lock, takes any completed command into locals, then tells the board:
// first of the register write, then of the frame or byte string that it completed.
int SimCard::WriteRegister(uint32_t bar, uint32_t offset, uint32_t value) {
    if (bar > 5 || offset >= kRegisterWindow || offset % 4 != 0) return EINVAL;
    bool frameDone = false;
    SimFrame frame{};
    std::vector<uint8_t> byteString;
    std::size_t byteStringLength = 0;
    {
        std::lock_guard lock(m_mutex);
        StoreWrite(bar, offset, value, &frameDone);
        // Copied after each write, but it means something only when frameDone is set.
        frame = m_pendingFrame;
        if (!m_pendingBytes.empty()) {
            // The swap leaves m_pendingBytes empty, so each byte string is delivered once; a
            // non-empty buffer is the sign that one is complete.
            byteString.swap(m_pendingBytes);
            byteStringLength = m_pendingLength;
        }
    }
    // The board hears of it outside the card's lock: its answers may come
    // back to this card.
    if (m_board.Trace().IsOn()) m_board.Trace().Line(m_number, RegisterText(bar, offset, value));
    m_board.OnRegisterWritten(m_number, bar, offset, value);
    if (frameDone) m_board.OnCommandFrame(m_number, frame);
    if (!byteString.empty()) m_board.OnByteString(m_number, byteString, byteStringLength);
    return 0;
}

// The caller holds m_mutex. BAR 3 offsets may have side effects; in the other BARs a write is
// simply kept.
void SimCard::StoreWrite(uint32_t bar, uint32_t offset, uint32_t value, bool* frameDone) {
    m_writeHistory.push_back({bar, offset, value});
    if (m_writeHistory.size() > kHistoryLimit) m_writeHistory.pop_front();
    if (bar != 3) {
        m_registers[{bar, offset}] = value;
        return;
    }
    switch (offset) {
        case reg::kCmdFifo: {
            m_cmdWords.push_back(value);
            // The size is worked out from the first word at every write, so a command of 6 words
            // returns early five times and completes on the sixth.
            const ByteStringSize size = CommandSize(m_cmdWords.front());
            if (m_cmdWords.size() < size.words) return;
            if (size.byteString) {
                m_pendingBytes.clear();
                for (uint32_t word : m_cmdWords)
                    for (int k = 0; k < 4; ++k)
                        m_pendingBytes.push_back(static_cast<uint8_t>(word >> (24 - 8 * k)));
                m_pendingLength = size.bytes;
            } else {
                // Highest byte first: a first word of 0x11223344 fills bytes 0-3 with 11 22 33 44.
                for (std::size_t i = 0; i < 16; ++i)
                    m_pendingFrame[i] =
                        static_cast<uint8_t>(m_cmdWords[i / 4] >> (24 - 8 * (i % 4)));
                *frameDone = true;
            }
            m_cmdWords.clear();
            return;
        }
        case reg::kPipeReset:
            if (value == reg::kResetPipe) m_pipe.Reset();
            if (value == SimLoopback::kLoopReset) {
                m_pipe.Reset();
                m_loop.Reset();
            }
            // Dropping the gathered words makes the next FIFO write the start of a new command.
            // The reset value itself is stored after the clearing and so can be read back.
            if (value == reg::kResetRegisters) {
                m_registers.clear();
                m_cmdWords.clear();
            }
            m_registers[{bar, offset}] = value;
            return;
        case SimLoopback::kDebugControl:
            // The upgrade and the loopback share this register: one value starts the upgrade, and
            // the loopback is shown every value written.
            if (value == SimFirmwareUpgrade::kStart) m_upgrade.Start();
            m_loop.OnDebugControl(value);
            m_registers[{bar, offset}] = value;
            return;
        case SimFirmwareUpgrade::kData:
            // The register keeps its value for whoever reads it back (the
            // debug dialog's pulse settings share it).
            m_upgrade.Word(value);
            m_registers[{bar, offset}] = value;
            return;
        case reg::kMsgFifo:
        case reg::kCurWm:
        case reg::kCurWrPtr:
        case reg::kCurRdPtr:
        case reg::kMsgFifoDepth:
        case reg::kIntPending:
        case reg::kCardIndex:
            return;  // read-only: the write is seen and has no effect
        default:
            m_registers[{bar, offset}] = value;
            return;
    }
}

int SimCard::Read(uint8_t* buffer, uint32_t length, uint32_t* done) {
    *done = 0;
    {
        std::lock_guard lock(m_mutex);
        // Zero passes this check and transfers nothing. In loopback *done may be smaller than the
        // length asked.
        if (length % m_units.readUnit != 0) return EINVAL;
        // Looped data comes back as far as it is there; otherwise the card
        // sends nothing back on its own and a read gives zero bytes of the
        // length asked.
        if (m_loop.IsOn()) {
            *done = static_cast<uint32_t>(m_loop.Read(buffer, length, m_units.readUnit));
        } else {
            std::memset(buffer, 0, length);
            *done = length;
        }
    }
    if (m_board.Trace().IsOn())
        m_board.Trace().Line(m_number, "data-read " + std::to_string(length));
    return 0;
}

// A length that is no multiple of the write unit is refused whole. Otherwise the result is 0 even
// if only part was accepted, so the caller must go by *taken.
int SimCard::Write(const uint8_t* data, uint32_t length, uint32_t* taken) {
    *taken = 0;
    {
        std::lock_guard lock(m_mutex);
        if (length % m_units.writeUnit != 0) return EINVAL;
        if (m_loop.IsOn())
            *taken = static_cast<uint32_t>(m_loop.Write(data, length, m_units.writeUnit));
        else
            *taken = static_cast<uint32_t>(
                m_pipe.Write(data, length, m_units.writeUnit, Clock::now(), PipeSink()));
    }
    if (m_board.Trace().IsOn())
        m_board.Trace().Line(
            m_number, "data-write " + std::to_string(length) + " taken " + std::to_string(*taken));
    return 0;
}

}  // namespace boardsim
