#pragma once

// One output card of the board as its driver shows it: BAR information,
// transfer units, the BAR 3 registers, the command FIFO, the message FIFO
// and the data pipe. Frames, register writes and print data are handed on
// to the board (BoardSim) that the card belongs to.
//
// BAR 3 registers:
//   0x00 command FIFO (write)     every fourth word completes a frame
//   0x04 message FIFO (read)      one word per read, 0 when empty
//   0x08 reset (write)            0x18 drops the data pipe's contents;
//                                 7 clears the stored registers and a
//                                 half-written frame
//   0x1C CUR_WM, 0x20 CUR_WR_PTR, 0x24 CUR_RD_PTR (read): see SimDataPipe
//   0x30 message FIFO depth (read) words readable now
//   0x34 INT_PENDING (read)       bit 2 while the pipe cannot take a write
//                                 unit, bit 1 while it is empty
//   0x38 CARD_INDEX (read)        as configured
//   0x10 debug control (write)    0x11F / 0x11E: data loops back (SimLoopback);
//                                 a reset of 31 on 0x08 empties the loop;
//                                 10 starts an FPGA upgrade, whose status it
//                                 then reads (SimFirmwareUpgrade)
//   0x60 upgrade data (write)     the image word by word
//   any other offset              keeps what was written (0 at start)
// Other BARs are plain storage as well.

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "boardsim/SimDataPipe.h"
#include "boardsim/SimDeviceServer.h"
#include "boardsim/SimDriverTarget.h"
#include "boardsim/SimFirmwareUpgrade.h"
#include "boardsim/SimFrame.h"
#include "boardsim/SimLoopback.h"
#include "boardsim/SimMessageFifo.h"
#include "platform/DriverProtocol.h"

namespace boardsim {

class BoardSim;

namespace reg {
inline constexpr uint32_t kCmdFifo = 0x00;
inline constexpr uint32_t kMsgFifo = 0x04;
inline constexpr uint32_t kPipeReset = 0x08;
inline constexpr uint32_t kCurWm = 0x1C;
inline constexpr uint32_t kCurWrPtr = 0x20;
inline constexpr uint32_t kCurRdPtr = 0x24;
inline constexpr uint32_t kPipeRelease = 0x28;
inline constexpr uint32_t kMsgFifoDepth = 0x30;
inline constexpr uint32_t kIntPending = 0x34;
inline constexpr uint32_t kCardIndex = 0x38;
inline constexpr uint32_t kHeadType = 0x40;
inline constexpr uint32_t kReverseBitSel = 0x5C;
inline constexpr uint32_t kOutputWordMode = 0xA0;

inline constexpr uint32_t kResetPipe = 0x18;
inline constexpr uint32_t kResetRegisters = 7;
inline constexpr uint32_t kBusyBit = 1u << 2;
inline constexpr uint32_t kEmptyBit = 1u << 1;
}  // namespace reg

struct SimRegisterWrite {
    uint32_t bar;
    uint32_t offset;
    uint32_t value;
};

class SimCard final : public SimDriverTarget {
public:
    SimCard(BoardSim& board, int number, std::string deviceName, uint32_t cardIndex);
    ~SimCard() override;

    int Number() const { return m_number; }
    const std::string& DeviceName() const { return m_deviceName; }

    // The device object appears and disappears with these.
    bool Plug(const std::string& folder);
    void Unplug();
    bool IsPlugged() const { return m_server.IsRunning(); }

    void ConfigurePipe(std::size_t capacity, uint64_t bytesPerSecond);
    // A new data rate; the data already received is kept (SimDataPipe::SetRate).
    void SetPipeRate(uint64_t bytesPerSecond);
    void QueueMessage(const SimFrame& message, SimMessageFifo::Clock::time_point visibleAt);
    void QueueMessages(const std::vector<SimFrame>& messages,
                       SimMessageFifo::Clock::time_point visibleAt);
    void TruncateLastMessage(std::size_t keepWords);

    // Power-up state: default units, empty FIFOs and pipe, cleared registers.
    void PowerUp();

    // Looks at registers without the side effects of a driver read.
    uint32_t PeekRegister(uint32_t offset, uint32_t bar = 3);
    std::vector<SimRegisterWrite> RegisterWrites() const;
    uint64_t DataTaken() const;
    platform::driver::TransferUnits Units() const;
    // The FPGA image an upgrade wrote through register 96 (see
    // SimFirmwareUpgrade), and its failure modes.
    std::vector<uint8_t> FirmwareImage() const;
    bool FirmwareUpgradeStarted() const;
    void FailFirmwareClear(bool fail);
    void RefuseFirmware(bool refuse);

    // SimDriverTarget
    int Control(uint32_t code, const uint8_t* in, uint32_t inLength, uint8_t* out,
                uint32_t outLength, uint32_t* returned) override;
    int Read(uint8_t* buffer, uint32_t length, uint32_t* done) override;
    int Write(const uint8_t* data, uint32_t length, uint32_t* taken) override;

private:
    int ReadRegister(uint32_t bar, uint32_t offset, uint32_t* value);
    int WriteRegister(uint32_t bar, uint32_t offset, uint32_t value);
    int SetUnits(const platform::driver::TransferUnits& units);
    uint32_t RegisterValue(uint32_t bar, uint32_t offset, bool consume);
    void StoreWrite(uint32_t bar, uint32_t offset, uint32_t value, bool* frameDone);
    SimDataPipe::Sink PipeSink();

    BoardSim& m_board;
    const int m_number;
    const std::string m_deviceName;
    const uint32_t m_cardIndex;
    SimDeviceServer m_server;

    mutable std::recursive_mutex m_mutex;
    platform::driver::TransferUnits m_units;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_registers;
    std::vector<uint32_t> m_cmdWords;
    SimFrame m_pendingFrame{};
    std::vector<uint8_t> m_pendingBytes;  // a Xaar byte string in whole words
    std::size_t m_pendingLength = 0;      // its own length
    SimMessageFifo m_messages;
    SimDataPipe m_pipe;
    SimLoopback m_loop;
    SimFirmwareUpgrade m_upgrade;
    std::deque<SimRegisterWrite> m_writeHistory;
};

}  // namespace boardsim
