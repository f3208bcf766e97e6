#pragma once

// The frames the service engineer builds by hand in the PCIe debug dialog,
// and the dialog's readings of its text fields. The hexadecimal frame fields
// (DST, SRC, ID, DLC) and the decimal fields read as the C runtime's
// conversions read them: leading blanks and a sign skipped, reading stops at
// the first character that is no digit, 0 when there is none, a value beyond
// 32 bits held at the largest. Register fields and the tokens of PARA and of
// the data edit read as hexadecimal digits over the whole token, anything
// else counting as 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceFrame.h"

// The texts of the five frame edits.
struct DebugFrameFields {
    std::string dst;   // target byte, hexadecimal
    std::string src;   // source byte, hexadecimal
    std::string id;    // board command number, hexadecimal (11 bits kept)
    std::string dlc;   // count of parameter bytes, hexadecimal (4 bits kept)
    std::string para;  // parameter bytes, hexadecimal, separated by blanks
};

class DebugFrameBuilder {
public:
    static constexpr int kMaxParams = 10;

    // 0x55, DST, the command word, SRC, the parameters as far as DLC and the
    // tokens reach (at most ten), and the CRC.
    static DeviceCommandFrame Build(const DebugFrameFields& fields);

    // A frame of a board command without parameters, from source 0xF0, with
    // its CRC: the print start and end frames.
    static DeviceCommandFrame Plain(uint8_t target, int number);

    // The counter frame of "IncVal CMD": board command 272 with count 8 to
    // unit 0x10, before its counter and CRC are put in.
    static DeviceCommandFrame IncValFrame();

    // Frame loops put the frame counter (low byte first) into bytes 13 and
    // 14; counter frames also put the value into bytes 5 to 12. Then the CRC.
    static void StampLoopFrame(DeviceCommandFrame& frame, bool counterFrame, uint16_t counter,
                               uint8_t value);

    // Byte 15: the CRC of bytes 0 to 14.
    static void Seal(DeviceCommandFrame& frame);

    static uint32_t ParseUnsigned(std::string_view text, int base);
    static int32_t ParseSigned(std::string_view text);
    static uint32_t ParseHexToken(std::string_view token);
    // Runs of blanks separate; leading and trailing blanks are passed over.
    static std::vector<std::string> SplitBlanks(std::string_view text);
};
