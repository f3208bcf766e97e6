/*
 * Gives the program's folder by way of the platform layer and turns hexadecimal text into an int.
 */
#include "config/ModuleFolder.h"

#include <cstdint>

#include "platform/ProgramFolder.h"

std::string GetModuleFolder() { return platform::ProgramFolder(); }

namespace {

uint32_t HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
    return 0;
}

}  // namespace

int ParseHexDigits(std::string_view text, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = static_cast<size_t>(i) < text.size() ? text[static_cast<size_t>(i)] : '0';
        // "1F" with count 2 gives 1, then 1 * 16 + 15 = 31; unsigned arithmetic keeps overflow
        // well defined.
        value = value * 16u + HexDigitValue(c);
    }
    return static_cast<int>(value);
}
