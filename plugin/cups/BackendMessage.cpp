/*
 * Builds one log line, shortening the text first and blanking control bytes afterwards, so that
 * only the closing line feed breaks the line.
 */
#include "plugin/cups/BackendMessage.h"

namespace {

// A byte that continues a UTF-8 character.
bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string BackendMessageLine(std::string_view level, std::string_view text) {
    constexpr std::string_view kCut = "...";
    const bool cut = text.size() > kMaxBackendText;
    if (cut) {
        // text[end] is the first byte dropped: with a three-byte character at 996 to 998, end
        // steps from 997 back to 996 and the character goes whole.
        std::size_t end = kMaxBackendText - kCut.size();
        while (end > 0 && Continues(static_cast<unsigned char>(text[end]))) --end;
        text = text.substr(0, end);
    }
    std::string line(level);
    line += ": ";
    for (const char c : text) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    if (cut) line += kCut;
    line += '\n';
    return line;
}
