#pragma once

// Frames written as hexadecimal text in the tests: "55 20 84 13 F0 05"
// stands for those bytes followed by zeros up to 16.

#include <array>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using Bytes16 = std::array<uint8_t, 16>;

inline std::vector<uint8_t> HexBytes(const std::string& text) {
    std::istringstream in(text);
    std::vector<uint8_t> bytes;
    for (std::string word; in >> word;)
        bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

inline Bytes16 Hex(const std::string& text) {
    Bytes16 frame{};
    const std::vector<uint8_t> bytes = HexBytes(text);
    for (std::size_t i = 0; i < bytes.size() && i < frame.size(); ++i) frame[i] = bytes[i];
    return frame;
}

template <typename Container>
std::string ToHex(const Container& bytes, std::size_t count) {
    std::string text;
    char item[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(item, sizeof item, "%02X ", static_cast<unsigned>(bytes[i]));
        text += item;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

// The first 15 bytes: a frame as an encoder leaves it, before the transport
// adds its CRC.
inline std::string Head15(const Bytes16& frame) { return ToHex(frame, 15); }

// CRC-8/MAXIM worked bit by bit, apart from the program's table.
inline uint8_t ReferenceCrc8(const uint8_t* bytes, std::size_t count) {
    uint8_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8C : crc >> 1;
    }
    return crc;
}

// A 16-byte frame from its first 15 bytes (hex), with its check byte, as hex.
inline std::string Sealed(const std::string& leading) {
    Bytes16 frame = Hex(leading);
    frame[15] = ReferenceCrc8(frame.data(), 15);
    return ToHex(frame, 16);
}
