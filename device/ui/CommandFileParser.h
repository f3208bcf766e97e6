#pragma once

// Command files of the PCIe debug dialog: text files of one frame per line,
// up to fifteen hexadecimal numbers (either case, an optional 0x prefix)
// separated by white space, number k giving frame byte k-1 (its low 8 bits);
// the CRC is added as byte 15. Lines of fewer than 15 characters, and lines
// without a number at the start, are passed over.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceFrame.h"

class CommandFileParser {
public:
    static constexpr std::size_t kMinLineLength = 15;
    static constexpr std::size_t kNumbers = 15;

    // False when the line is passed over. Bytes without a number stay 0.
    static bool ParseLine(std::string_view line, DeviceCommandFrame& frame);

    // Appends the frames of the file's lines in order; false when the file
    // does not open or a read fails (the frames read so far stay).
    static bool Load(const std::string& path, std::vector<DeviceCommandFrame>& frames);
};
