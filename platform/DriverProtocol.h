#pragma once

// The board driver's calls, carried over a local socket.
//
// A board card appears as a device object: a listening local (AF_UNIX,
// SOCK_STREAM) socket named after the object ("VornPCIe_00" .. "VornPCIe_99")
// in the device folder (see DeviceFolder.h). Whoever serves the socket (the
// board stand-in here) plays the kernel-mode driver. Opening the device is a
// connect; closing it closes the connection. Each open connection is one
// handle: calls on it are strictly one request followed by one reply.
//
// Protocol version 1. All fields are little-endian (the host order of every
// machine we build for; checked at compile time below).
//
//   request  := RequestHeader, then inLength bytes of input
//   reply    := ReplyHeader,   then length bytes of output
//
// Requests:
//   Op::Control  code = one of the control codes below; input = the code's
//                input record; outLength = room for the output record.
//                For a code of the "in-direct" method (low two bits 1) the
//                output buffer is also read by the driver, so its contents
//                follow the input in the request body (inLength counts
//                both). Reply: status, output record (length = bytes
//                returned).
//   Op::Read     outLength = bytes wanted (a multiple of the read unit).
//                Reply: status, the bytes read (length = count).
//   Op::Write    input = the data (inLength bytes, a multiple of the write
//                unit). Reply: status, no output, length = bytes taken.
//
// status is 0 on success or a positive errno value. A request whose magic or
// version does not match is answered with EPROTO and the connection is
// closed, so a program and a driver of different protocol versions never
// misread each other's records.

#include <cstdint>
#include <cstring>

namespace platform::driver {

inline constexpr uint32_t kMagic = 0x49435056;  // "VPCI"
inline constexpr uint16_t kVersion = 1;

// Largest single request or reply body the driver accepts: one data piece
// of the print-data writer plus room to spare.
inline constexpr uint32_t kMaxBody = 64u << 20;

enum class Op : uint16_t {
    Control = 1,
    Read = 2,
    Write = 3,
};

struct RequestHeader {
    uint32_t magic = kMagic;
    uint16_t version = kVersion;
    uint16_t op = 0;
    uint32_t code = 0;
    uint32_t inLength = 0;
    uint32_t outLength = 0;
};
static_assert(sizeof(RequestHeader) == 20);

inline constexpr bool IsInDirect(uint32_t code) { return (code & 3u) == 1u; }

struct ReplyHeader {
    int32_t status = 0;
    uint32_t length = 0;
};
static_assert(sizeof(ReplyHeader) == 8);

// Control codes of the board driver (device type 0x22, any access).
inline constexpr uint32_t kIoctlGetBarInfo = 0x222044;        // out: BarInfo
inline constexpr uint32_t kIoctlReadRegister = 0x222051;      // out: RegisterAccess
inline constexpr uint32_t kIoctlWriteRegister = 0x222054;     // in: RegisterAccess
inline constexpr uint32_t kIoctlGetTransferUnits = 0x222068;  // out: TransferUnits
inline constexpr uint32_t kIoctlSetTransferUnits = 0x22206C;  // in: TransferUnits

// Register read and write record. A read hands the BAR and offset over in
// its output buffer (the read control is of the in-direct method); the
// driver fills in the value.
struct RegisterAccess {
    uint32_t bar = 0;
    uint32_t offset = 0;
    uint32_t value = 0;
};
static_assert(sizeof(RegisterAccess) == 12);

// Data reads and writes must be whole multiples of the unit in force.
struct TransferUnits {
    uint16_t writeUnit = 0;
    uint16_t writeMax = 0;
    uint16_t readUnit = 0;
    uint16_t readMax = 0;
};
static_assert(sizeof(TransferUnits) == 8);

struct BarInfo {
    uint64_t address[3] = {0, 0, 0};
    uint32_t length[3] = {0, 0, 0};
    uint32_t unused = 0;
};
static_assert(sizeof(BarInfo) == 40);

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the driver records travel in host order, which must be little-endian");

}  // namespace platform::driver
