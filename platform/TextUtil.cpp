/*
 * Converts between text and numbers and trims or compares strings, with results that never depend
 * on the user's locale. The functions share no state. Both parsers skip white space with
 * SkipSpace, read one sign themselves, collect the magnitude as a positive number and apply the
 * sign last.
 */
#include "platform/TextUtil.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

constexpr bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    return i;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

int ParseIntPrefix(std::string_view text) {
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // One above the largest int: the magnitude of the smallest int, so a negative number can reach
    // -2147483648.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps value * 10 + 9 within 64 bits, however long the text is.
        // "99999999999" stops at 2147483648 and gives 2147483647, or -2147483648 with a minus
        // sign.
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(value >= kLimit ? kLimit - 1 : value);
}

double ParseDoublePrefix(std::string_view text) {
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // from_chars takes no sign of its own after ours; a second sign means no number.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives infinity and too small zero, as strtod does.
        value = std::numeric_limits<double>::infinity();
        // Only the matched characters are searched, so an "e" in later text does not count.
        // "1e-999" has a minus after its "e" and gives 0, "1e999" keeps infinity.
        size_t e =
            std::string_view(first, static_cast<size_t>(result.ptr - first)).find_first_of("eE");
        if (e != std::string_view::npos && first[e + 1] == '-') value = 0.0;
    }
    return negative ? -value : value;
}

std::string FormatInt(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // The largest double has 309 digits before the point; with a sign and 89 decimals it just
    // fills the buffer. Text that does not fit gives "0".
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

}  // namespace platform
