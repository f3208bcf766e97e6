#pragma once

// The USB board's driver calls, carried over the same local socket protocol
// as the PCIe cards (DriverProtocol.h: the same request and reply records,
// magic and version).
//
// A USB controller board appears as one device object, "VornUSB_00" (then
// "_01" ...), a listening local socket in the device folder. Whoever serves
// it plays the board's USB driver; opening the device is a connect. The
// board has three bulk pipes:
//
//   pipe 0x01  bulk OUT  commands: one transfer per frame the program sends
//                        (a 16-byte frame on "UV_USB_V3", a one-byte opcode
//                        with its parameter bytes on the older board)
//   pipe 0x02  bulk OUT  print data
//   pipe 0x81  bulk IN   board messages: whole 16-byte messages (0x55, unit,
//                        opcode, values, CRC-8/MAXIM in byte 15, the same
//                        layout as the PCIe message FIFO's) on both board
//                        types
//
// Transfers are control calls (Op::Control), as a Windows USB driver takes
// its bulk transfers through DeviceIoControl with a pipe record:
//
//   kIoctlUsbBulkWrite  input  = UsbBulkTransfer, then the bytes to send
//                       output = UsbBulkWriteResult (4 bytes)
//                       The board takes what fits in its buffer now: a
//                       command frame whole or not at all, print data in
//                       part, the rest to be offered again.
//   kIoctlUsbBulkRead   input  = UsbBulkTransfer
//                       output = up to outLength bytes of the pipe, whole
//                       messages only; length 0 when none waits. A read
//                       never blocks: the program polls the pipe, as its
//                       status thread paces its reads itself.
//
// A transfer keeps its boundaries: one bulk write is one frame to the board.
// Status EINVAL answers an unknown pipe or a pipe of the other direction,
// EMSGSIZE a write longer than the board's transfer limit.

#include <cstdint>

#include "platform/DriverProtocol.h"

namespace platform::driver {

// Device type 0x22, functions 0x820 and 0x821, buffered method, any access.
inline constexpr uint32_t kIoctlUsbBulkWrite = 0x222080;
inline constexpr uint32_t kIoctlUsbBulkRead = 0x222084;

inline constexpr uint32_t kUsbPipeCommandOut = 0x01;
inline constexpr uint32_t kUsbPipeDataOut = 0x02;
inline constexpr uint32_t kUsbPipeMessageIn = 0x81;

// The name of USB board device object n is this prefix and two digits.
inline constexpr char kUsbDevicePrefix[] = "VornUSB_";

// Largest bulk write the board takes in one transfer.
inline constexpr uint32_t kUsbMaxTransfer = 32u << 20;

struct UsbBulkTransfer {
    uint32_t pipe = 0;
    uint32_t timeoutMs = 0;  // how long the program gives the transfer
};
static_assert(sizeof(UsbBulkTransfer) == 8);

struct UsbBulkWriteResult {
    uint32_t taken = 0;
};
static_assert(sizeof(UsbBulkWriteResult) == 4);

}  // namespace platform::driver
