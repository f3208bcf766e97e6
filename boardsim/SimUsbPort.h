#pragma once

// The board's USB port, for a stand-in that plays a USB board: one device
// object ("VornUSB_00") with the bulk pipes of platform/UsbDriverProtocol.h.
// Command transfers go to the same board (BoardSim and its model) as the
// PCIe cards' command FIFO does: on a frame board as the 16-byte frames they
// are, on the older board as the frames its opcodes stand for
// (SimLegacyOpcodes). Print data goes to the model as a card's data pipe
// hands it on, and the board's messages wait in the message pipe until the
// program reads them. The port is card 0 for the board.
//
// USB has its own checksums on the wire: the frames carry no CRC of their
// own and the board does not look at byte 15 of a frame it gets here.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "boardsim/SimDeviceServer.h"
#include "boardsim/SimDriverTarget.h"
#include "boardsim/SimFrame.h"

namespace boardsim {

class BoardSim;

enum class SimUsbProtocol {
    Legacy,  // "UV_USB": one-byte opcodes
    Frames,  // "UV_USB_V3": 16-byte frames
};

class SimUsbPort final : public SimDriverTarget {
public:
    using Clock = std::chrono::steady_clock;

    SimUsbPort(BoardSim& board, std::string deviceName, SimUsbProtocol protocol);
    ~SimUsbPort() override;

    const std::string& DeviceName() const { return m_deviceName; }
    SimUsbProtocol Protocol() const { return m_protocol; }

    bool Plug(const std::string& folder);
    void Unplug();
    bool IsPlugged() const { return m_server.IsRunning(); }
    // Power-up state: no messages waiting.
    void PowerUp();

    void QueueMessages(const std::vector<SimFrame>& messages, Clock::time_point visibleAt);

    // The command transfers received, each as its bytes, oldest first.
    std::vector<std::vector<uint8_t>> CommandTransfers() const;
    bool WaitForCommandTransfers(std::size_t count, std::chrono::milliseconds timeout) const;
    void ClearCommandTransfers();
    uint64_t DataTaken() const;

    // SimDriverTarget
    int Control(uint32_t code, const uint8_t* in, uint32_t inLength, uint8_t* out,
                uint32_t outLength, uint32_t* returned) override;
    int Read(uint8_t* buffer, uint32_t length, uint32_t* done) override;
    int Write(const uint8_t* data, uint32_t length, uint32_t* taken) override;

private:
    int BulkWrite(uint32_t pipe, const uint8_t* data, uint32_t size, uint8_t* out,
                  uint32_t outLength, uint32_t* returned);
    int BulkRead(uint32_t pipe, uint8_t* out, uint32_t outLength, uint32_t* returned);
    void OnCommandTransfer(const uint8_t* data, std::size_t size);

    struct Waiting {
        SimFrame message;
        Clock::time_point visibleAt;
    };

    BoardSim& m_board;
    const std::string m_deviceName;
    const SimUsbProtocol m_protocol;
    SimDeviceServer m_server;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_commandsChanged;
    std::deque<Waiting> m_messages;
    std::deque<std::vector<uint8_t>> m_commands;
    uint64_t m_dataTaken = 0;
    // Commands are acted on one transfer at a time, in the order they came.
    std::mutex m_commandOrder;
    std::mutex m_dataOrder;
};

// "VornUSB_" and two digits.
std::string SimUsbDeviceName(int number);

}  // namespace boardsim
