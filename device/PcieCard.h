#pragma once

// One opened PCIe output card: register access, transfer units, data reads
// and writes, and the BAR information, all through the board driver's
// control codes on the card's device object.

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/DeviceFile.h"
#include "platform/DriverProtocol.h"

// Register map of BAR 3 (byte offsets).
inline constexpr uint32_t VIRTEX5_CMD_FIFO = 0x00;        // write: four words per frame
inline constexpr uint32_t VIRTEX5_MSG_FIFO = 0x04;        // read: one word per read
inline constexpr uint32_t VIRTEX5_PIPE_RESET = 0x08;      // write: 0x18 data pipe, 7 card registers
inline constexpr uint32_t VIRTEX5_CUR_WM = 0x1C;          // read
inline constexpr uint32_t VIRTEX5_CUR_WR_PTR = 0x20;      // read
inline constexpr uint32_t VIRTEX5_CUR_RD_PTR = 0x24;      // read
inline constexpr uint32_t VIRTEX5_PIPE_RELEASE = 0x28;    // write: 0, twice, after a pipe reset
inline constexpr uint32_t VIRTEX5_MSG_FIFO_DEPTH = 0x30;  // read: message words waiting
inline constexpr uint32_t VIRTEX5_INT_PENDING = 0x34;     // read: bit 2 busy with print data
inline constexpr uint32_t VIRTEX5_CARD_INDEX = 0x38;      // read: 1 on the card that is card 0
inline constexpr uint32_t VIRTEX5_HEAD_TYPE = 0x40;       // write: head-type code, bit-depth flag
inline constexpr uint32_t VIRTEX5_REVERSE_BIT_SEL = 0x5C;   // write: 0 or 1
inline constexpr uint32_t VIRTEX5_OUTPUT_WORD_MODE = 0xA0;  // write: 3 for 64-bit words, else 1

using TransferUnits = platform::driver::TransferUnits;
using RegisterAccess = platform::driver::RegisterAccess;

class PcieCard {
public:
    // Opens the device twice (a plain and an overlapped handle, as the
    // driver's users do) and reads the transfer units. A name that cannot be
    // opened still gives a card; its calls then fail.
    explicit PcieCard(const std::string& deviceName);
    ~PcieCard() = default;
    PcieCard(const PcieCard&) = delete;
    PcieCard& operator=(const PcieCard&) = delete;

    bool ReadRegister(uint32_t offset, uint32_t* value, uint32_t bar = 3);
    bool WriteRegister(uint32_t offset, uint32_t value, uint32_t bar = 3);
    // Writes the values to one register in order (the command FIFO), as
    // single register writes that go out together; ok[i] tells whether
    // write i succeeded.
    void WriteRegisterWords(uint32_t offset, const uint32_t* values, std::size_t count, bool* ok,
                            uint32_t bar = 3);
    // Reads one register count times in order (the message FIFO); ok[i]
    // tells whether read i succeeded.
    void ReadRegisterWords(uint32_t offset, uint32_t* values, std::size_t count, bool* ok,
                           uint32_t bar = 3);
    // Replaces the read or the write unit; false, with the old unit kept,
    // when the unit is above the driver's maximum or the driver refuses it.
    bool SetTransferUnit(uint16_t unit, bool read);
    // -1 without a transfer when *length is not a multiple of the unit in
    // force (or no unit is in force); otherwise 1 on success, 0 on failure,
    // with *length set to the bytes moved.
    int ReadData(void* buffer, uint32_t* length);
    int WriteData(const void* buffer, uint32_t* length);
    // 40 bytes: three 64-bit BAR addresses, their three 32-bit lengths, 4 unused.
    bool GetBarInfo(void* buffer);

    const std::string& Name() const { return m_name; }
    bool IsOpen() const { return m_device.IsOpen(); }
    TransferUnits Units() const;

private:
    bool QueryUnits();
    void RegisterBatch(uint32_t code, RegisterAccess* access, std::size_t count, bool* ok);

    const std::string m_name;
    platform::DeviceFile m_device;
    platform::DeviceFile m_overlapped;
    mutable std::mutex m_mtxUnits;
    TransferUnits m_units;
    std::mutex m_mtxReadRegister;
    std::mutex m_mtxWriteRegister;
};
