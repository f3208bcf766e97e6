/*
 * Turns command codes and waveform data into the byte strings the Xaar head console takes, and
 * packs the older protocol's 4-byte frames. No state is kept between calls: the two console
 * encoders overwrite the caller's vector, and the bytes to send are what they leave in it.
 */
#include "device/XaarEncoder.h"

#include <cstring>

namespace {

constexpr uint8_t kXaarStart = 0xEE;
constexpr uint8_t kTextCommand = 0x01;
constexpr uint8_t kWavePacket = 0x02;
constexpr uint8_t kSetValue = 0x03;
constexpr uint8_t kWaveEnd = 0xAA;
constexpr uint8_t kReturn = 0x0D;

// The text commands: address "00FF", two command characters, the caller's
// two characters when the command takes a value, and a fixed tail.
struct TextCommand {
    int code;
    char command[3];
    bool withValue;
    const char* tail;
};

const TextCommand kTextCommands[] = {
    {3200, "00", true, ""},      // bank mode
    {3201, "01", false, ""},     // head information
    {3202, "03", false, ""},     // head information
    {3203, "82", true, "0000"},  // voltage trim
    {3204, "88", false, ""},     // reset
    {3205, "0E", false, ""},     // head information
    {3206, "8E", true, ""},      // waveform select
};

constexpr int kSetValueCode = 3210;

void Append(std::vector<uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

}  // namespace

bool XaarEncoder::TextFrame(int code, const uint8_t* data, int length, std::vector<uint8_t>& out) {
    out.clear();
    if (code == kSetValueCode) {
        if (data == nullptr || length < 1) return false;
        // This frame has no address, length byte or closing return, and just the first data byte
        // is used.
        out = {kXaarStart, kSetValue, data[0]};
        return true;
    }
    for (const TextCommand& c : kTextCommands) {
        if (c.code != code) continue;
        if (c.withValue && (data == nullptr || length < 2)) return false;
        out = {kXaarStart, kTextCommand, 0};
        Append(out, "00FF");
        Append(out, c.command);
        if (c.withValue) out.insert(out.end(), data, data + 2);
        Append(out, c.tail);
        out.push_back(kReturn);
        // The length counts what follows it, the closing return included, so it is filled in last:
        // code 3200 gives 4 + 2 + 2 + 0 + 1 = 9.
        out[2] = static_cast<uint8_t>(out.size() - 3);
        return true;
    }
    return false;
}

void XaarEncoder::WavePacket(const uint8_t* data, int length, int index,
                             std::vector<uint8_t>& out) {
    // The count covers the two number bytes, the data and the closing AA: 32 data bytes give 35.
    out.assign({kXaarStart, kWavePacket, static_cast<uint8_t>(length + 3),
                static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8)});
    out.insert(out.end(), data, data + length);
    out.push_back(kWaveEnd);
}

int XaarEncoder::Progress(int length, int k) {
    // Adding 0.5 rounds to the nearest percent: 96 bytes are 3 packets, so packet 2 gives 66.67
    // and reports 67.
    return static_cast<int>(100.0 / (length / static_cast<double>(kPacketData)) * k + 0.5);
}

std::array<uint8_t, 4> XaarEncoder::LegacyFrame(uint8_t command, int value) {
    // Going through unsigned makes a negative value wrap in a defined way: -2 goes out as FE FF
    // FF.
    const auto v = static_cast<uint32_t>(value);
    return {command, static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v >> 16)};
}
