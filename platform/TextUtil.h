#pragma once

// Small text helpers shared by the platform layer. Comparisons are plain ASCII:
// the names the program compares without regard to case (INI sections and
// keys, file names) are ASCII, and bytes of multi-byte characters must never
// be folded.

#include <string>
#include <string_view>

namespace platform {

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b);

// Blanks are spaces and tabs, as the INI files know them.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::string_view TrimBlanks(std::string_view text);

// Numbers read as the C runtime's atol and atof read them, in the C locale
// whatever the user's locale: leading white space, an optional sign, then as
// much of a number as fits; text without a number gives 0. Integers beyond the
// 32-bit range saturate at its ends.
int ParseIntPrefix(std::string_view text);
double ParseDoublePrefix(std::string_view text);

// "%d" and "%.Nf" in the C locale.
std::string FormatInt(long long value);
std::string FormatFixed(double value, int decimals);

}  // namespace platform
