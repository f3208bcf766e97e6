/*
 * Turns typed text into command frames and stamps the frames that are sent in loops. Build reads
 * the number fields through ParseUnsigned and the parameter bytes through SplitBlanks and
 * ParseHexToken, then seals the frame last. The CRC covers the bytes before it, so a frame changed
 * after Seal has to be sealed again; IncValFrame leaves that step to StampLoopFrame. No state is
 * kept between calls.
 */
#include "device/ui/DebugFrameBuilder.h"

#include <algorithm>

#include "config/ModuleFolder.h"
#include "device/FrameBatch.h"

namespace {

constexpr uint16_t kIdMask = 0x7FF;
constexpr uint8_t kCountMask = 0x0F;
constexpr uint8_t kIncValTarget = 0x10;
constexpr int kIncValNumber = 272;
constexpr int kIncValCount = 8;
constexpr std::size_t kCounterLow = 13;
constexpr std::size_t kCounterHigh = 14;
constexpr std::size_t kFirstParam = 5;
constexpr uint64_t kLimit32 = 0xFFFFFFFFull;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

struct Scanned {
    bool negative = false;
    uint64_t magnitude = 0;  // held at 2^32 - 1 beyond 32 bits
};

Scanned Scan(std::string_view text, int base) {
    std::size_t i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == '\r' || text[i] == '\n')) ++i;
    Scanned s;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) s.negative = text[i++] == '-';
    // The prefix is skipped only when a hexadecimal digit follows: "0x1F" gives 31, while "0x"
    // alone reads the 0 and stops at the x.
    if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] | 0x20) == 'x' &&
        i + 2 < text.size() && DigitValue(text[i + 2]) < 16)
        i += 2;
    // The cap sits one above the 32-bit limit, so an overflow stays distinct from a real FFFFFFFF
    // and further digits cannot overflow the 64-bit product.
    for (; i < text.size() && DigitValue(text[i]) < base; ++i)
        s.magnitude = std::min(
            s.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(text[i])),
            kLimit32 + 1);
    return s;
}

}  // namespace

DeviceCommandFrame DebugFrameBuilder::Build(const DebugFrameFields& fields) {
    const auto target = static_cast<uint8_t>(ParseUnsigned(fields.dst, 16));
    const auto source = static_cast<uint8_t>(ParseUnsigned(fields.src, 16));
    const auto id = static_cast<uint16_t>(ParseUnsigned(fields.id, 16) & kIdMask);
    const auto count = static_cast<uint8_t>(ParseUnsigned(fields.dlc, 16) & kCountMask);
    // ID "110" with DLC "8" gives the command word 0x8110.
    DeviceCommandFrame f = NewFrame(target, static_cast<uint16_t>(id | (count << 12)));
    f[4] = source;
    const std::vector<std::string> tokens = SplitBlanks(fields.para);
    // The command word carries the typed count even when there are fewer tokens. The cap of ten
    // ends the parameters at byte 14, clear of the CRC.
    const std::size_t params =
        std::min({tokens.size(), static_cast<std::size_t>(count), std::size_t{kMaxParams}});
    for (std::size_t i = 0; i < params; ++i)
        f[kFirstParam + i] = static_cast<uint8_t>(ParseHexToken(tokens[i]));
    Seal(f);
    return f;
}

DeviceCommandFrame DebugFrameBuilder::Plain(uint8_t target, int number) {
    DeviceCommandFrame f = NewFrame(target, Opcode(number, 0));
    Seal(f);
    return f;
}

DeviceCommandFrame DebugFrameBuilder::IncValFrame() {
    return NewFrame(kIncValTarget, Opcode(kIncValNumber, kIncValCount));
}

void DebugFrameBuilder::StampLoopFrame(DeviceCommandFrame& frame, bool counterFrame,
                                       uint16_t counter, uint8_t value) {
    if (counterFrame) std::fill(frame.begin() + kFirstParam, frame.begin() + kCounterLow, value);
    // In any loop frame the counter takes the place of a ninth and tenth parameter. Counter 0x1234
    // puts 0x34 into byte 13 and 0x12 into byte 14.
    frame[kCounterLow] = static_cast<uint8_t>(counter);
    frame[kCounterHigh] = static_cast<uint8_t>(counter >> 8);
    Seal(frame);
}

void DebugFrameBuilder::Seal(DeviceCommandFrame& frame) {
    frame[kFrameSize - 1] = CalcFrameCrc(frame.data(), kFrameSize - 1);
}

uint32_t DebugFrameBuilder::ParseUnsigned(std::string_view text, int base) {
    const Scanned s = Scan(text, base);
    // Overflow is settled before the sign. A negative number in range wraps, so "-1" gives
    // 0xFFFFFFFF, which Build cuts to 0xFF for DST.
    if (s.magnitude > kLimit32) return static_cast<uint32_t>(kLimit32);
    const auto value = static_cast<uint32_t>(s.magnitude);
    return s.negative ? 0u - value : value;
}

int32_t DebugFrameBuilder::ParseSigned(std::string_view text) {
    const Scanned s = Scan(text, 10);
    const auto magnitude = static_cast<int64_t>(s.magnitude);
    // The 64-bit value can be negated without overflow before the clamp, which turns 3000000000
    // into 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(s.negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
}

uint32_t DebugFrameBuilder::ParseHexToken(std::string_view token) {
    return static_cast<uint32_t>(ParseHexDigits(token, static_cast<int>(token.size())));
}

std::vector<std::string> DebugFrameBuilder::SplitBlanks(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) tokens.emplace_back(text.substr(start, i - start));
    }
    return tokens;
}
