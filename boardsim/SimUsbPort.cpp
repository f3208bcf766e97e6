/*
 * Plays the board's USB device: Control sorts each request into a bulk write or a bulk read by its
 * code. Written commands are logged, turned into frames and given to the board; written print data
 * is counted and passed on. Messages go the other way, from QueueMessages through a queue to
 * BulkRead, which hands them over once they are visible. m_mutex guards the queue, the log and the
 * count and is not held during calls into the board, while two further mutexes keep commands and
 * data each in order.
 */
#include "boardsim/SimUsbPort.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "boardsim/BoardSim.h"
#include "boardsim/SimLegacyOpcodes.h"
#include "platform/UsbDriverProtocol.h"

namespace boardsim {

namespace drv = platform::driver;

namespace {

// The command transfers kept for inspection; older ones are let go.
constexpr std::size_t kCommandHistoryLimit = 1 << 16;

}  // namespace

std::string SimUsbDeviceName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", drv::kUsbDevicePrefix, number);
    return name;
}

SimUsbPort::SimUsbPort(BoardSim& board, std::string deviceName, SimUsbProtocol protocol)
    : m_board(board), m_deviceName(std::move(deviceName)), m_protocol(protocol), m_server(*this) {}

SimUsbPort::~SimUsbPort() { Unplug(); }

bool SimUsbPort::Plug(const std::string& folder) {
    return m_server.Start(folder + "/" + m_deviceName);
}

void SimUsbPort::Unplug() { m_server.Stop(); }

// Only the waiting messages go; the command history and the data count carry on across a power-up.
void SimUsbPort::PowerUp() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

void SimUsbPort::QueueMessages(const std::vector<SimFrame>& messages,
                               Clock::time_point visibleAt) {
    std::lock_guard lock(m_mutex);
    for (const SimFrame& m : messages) m_messages.push_back({m, visibleAt});
}

std::vector<std::vector<uint8_t>> SimUsbPort::CommandTransfers() const {
    std::lock_guard lock(m_mutex);
    return {m_commands.begin(), m_commands.end()};
}

// Counts the transfers held now, earlier ones included, so call ClearCommandTransfers first to
// wait for new ones. As the history stops at 65536 transfers, a larger count can only time out.
bool SimUsbPort::WaitForCommandTransfers(std::size_t count,
                                         std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_commandsChanged.wait_for(lock, timeout, [&] { return m_commands.size() >= count; });
}

void SimUsbPort::ClearCommandTransfers() {
    std::lock_guard lock(m_mutex);
    m_commands.clear();
}

uint64_t SimUsbPort::DataTaken() const {
    std::lock_guard lock(m_mutex);
    return m_dataTaken;
}

int SimUsbPort::Control(uint32_t code, const uint8_t* in, uint32_t inLength, uint8_t* out,
                        uint32_t outLength, uint32_t* returned) {
    *returned = 0;
    drv::UsbBulkTransfer transfer;
    // Every request, a read too, starts with this header; the check also keeps the subtraction
    // below from wrapping.
    if (inLength < sizeof transfer) return EINVAL;
    std::memcpy(&transfer, in, sizeof transfer);
    switch (code) {
        case drv::kIoctlUsbBulkWrite:
            return BulkWrite(transfer.pipe, in + sizeof transfer, inLength - sizeof transfer, out,
                             outLength, returned);
        case drv::kIoctlUsbBulkRead:
            return BulkRead(transfer.pipe, out, outLength, returned);
        default:
            return EINVAL;
    }
}

// The USB board has no register or plain read and write calls.
int SimUsbPort::Read(uint8_t*, uint32_t, uint32_t* done) {
    *done = 0;
    return EINVAL;
}

int SimUsbPort::Write(const uint8_t*, uint32_t, uint32_t* taken) {
    *taken = 0;
    return EINVAL;
}

int SimUsbPort::BulkWrite(uint32_t pipe, const uint8_t* data, uint32_t size, uint8_t* out,
                          uint32_t outLength, uint32_t* returned) {
    drv::UsbBulkWriteResult result;
    if (outLength < sizeof result) return EINVAL;
    if (size > drv::kUsbMaxTransfer) return EMSGSIZE;
    if (pipe == drv::kUsbPipeCommandOut) {
        OnCommandTransfer(data, size);
    } else if (pipe == drv::kUsbPipeDataOut) {
        // Held across both the count and the hand-over, so that the data of two writers reaches
        // the model in the order it was counted.
        std::lock_guard order(m_dataOrder);
        {
            std::lock_guard lock(m_mutex);
            m_dataTaken += size;
        }
        m_board.Trace().Line(0, "usb-data " + std::to_string(size));
        if (size > 0) m_board.OnPrintData(0, data, size);
    } else {
        return EINVAL;
    }
    result.taken = size;
    std::memcpy(out, &result, sizeof result);
    *returned = sizeof result;
    return 0;
}

int SimUsbPort::BulkRead(uint32_t pipe, uint8_t* out, uint32_t outLength, uint32_t* returned) {
    if (pipe != drv::kUsbPipeMessageIn) return EINVAL;
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    uint32_t length = 0;
    // Stops at the first message not yet visible, even if later ones are, so the order is kept.
    // Only whole messages are copied: room for 40 bytes takes two of 16, and an empty queue gives
    // success with 0 bytes.
    while (!m_messages.empty() && m_messages.front().visibleAt <= now &&
           outLength - length >= sizeof(SimFrame)) {
        std::memcpy(out + length, m_messages.front().message.data(), sizeof(SimFrame));
        length += sizeof(SimFrame);
        m_messages.pop_front();
    }
    *returned = length;
    return 0;
}

void SimUsbPort::OnCommandTransfer(const uint8_t* data, std::size_t size) {
    std::lock_guard order(m_commandOrder);
    m_board.Trace().Bytes(0, "usb-command", data, size);
    {
        std::lock_guard lock(m_mutex);
        m_commands.emplace_back(data, data + size);
        if (m_commands.size() > kCommandHistoryLimit) m_commands.pop_front();
    }
    // Sent before the board acts on the transfer, so a woken waiter may not see its effects yet.
    m_commandsChanged.notify_all();
    if (m_protocol == SimUsbProtocol::Legacy) {
        for (const SimFrame& frame : LegacyFramesFor(data, size)) m_board.OnCommandFrame(0, frame);
        return;
    }
    // Whole frames only; the Xaar console's text frames are taken as they are.
    for (std::size_t at = 0; at + sizeof(SimFrame) <= size; at += sizeof(SimFrame)) {
        // A transfer of 40 bytes gives the frames at 0 and 16; its last 8 bytes are dropped.
        SimFrame frame;
        std::memcpy(frame.data(), data + at, frame.size());
        m_board.OnCommandFrame(0, frame);
    }
}

}  // namespace boardsim
