#include "device/ui/CommandFileParser.h"

#include <fstream>

#include "device/ui/DebugFrameBuilder.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One number as "%x" reads it: blanks, an optional sign and 0x prefix, then
// at least one hexadecimal digit. False when there is none.
bool ReadHex(std::string_view line, std::size_t& at, uint32_t& value) {
    std::size_t i = at;
    while (i < line.size() && IsSpace(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    if (i + 2 < line.size() && line[i] == '0' && (line[i + 1] | 0x20) == 'x' &&
        HexValue(line[i + 2]) >= 0)
        i += 2;
    if (i >= line.size() || HexValue(line[i]) < 0) return false;
    uint32_t v = 0;
    for (; i < line.size() && HexValue(line[i]) >= 0; ++i)
        v = v * 16u + static_cast<uint32_t>(HexValue(line[i]));
    value = negative ? 0u - v : v;
    at = i;
    return true;
}

}  // namespace

bool CommandFileParser::ParseLine(std::string_view line, DeviceCommandFrame& frame) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.size() < kMinLineLength) return false;
    frame.fill(0);
    std::size_t at = 0;
    std::size_t count = 0;
    for (uint32_t value = 0; count < kNumbers && ReadHex(line, at, value); ++count)
        frame[count] = static_cast<uint8_t>(value);
    // A line of text without a number is no frame: sending zeros in its
    // place would only put garbage into the board's FIFO.
    if (count == 0) return false;
    DebugFrameBuilder::Seal(frame);
    return true;
}

bool CommandFileParser::Load(const std::string& path, std::vector<DeviceCommandFrame>& frames) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    std::string line;
    while (std::getline(in, line)) {
        DeviceCommandFrame frame{};
        if (ParseLine(line, frame)) frames.push_back(frame);
    }
    return !in.bad();
}
