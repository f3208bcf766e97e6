/*
 * Computes frame checksums by table lookup and converts between frame bytes and the card's
 * big-endian words.
 */
#include "device/DeviceFrame.h"

namespace {

constexpr std::array<uint8_t, 256> MakeCrcTable() {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        auto crc = static_cast<uint8_t>(i);
        // Eight shifts, one per bit: 1 becomes 0x8C, 0x46, 0x23, 0x9D, 0xC2, 0x61, 0xBC and
        // finally 0x5E.
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint8_t>((crc & 1) ? (crc >> 1) ^ 0x8C : crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint8_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint8_t CalcFrameCrc(const uint8_t* bytes, std::size_t count) {
    uint8_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) crc = kCrcTable[crc ^ bytes[i]];
    return crc;
}

uint32_t FrameWord(const uint8_t* frame, std::size_t i) {
    const uint8_t* b = frame + 4 * i;
    // Widening first keeps the shift by 24 out of the sign bit of int. Bytes 55 20 12 23 give
    // 0x55201223.
    return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
}

void StoreFrameWord(uint8_t* frame, std::size_t i, uint32_t word) {
    uint8_t* b = frame + 4 * i;
    b[0] = static_cast<uint8_t>(word >> 24);
    b[1] = static_cast<uint8_t>(word >> 16);
    b[2] = static_cast<uint8_t>(word >> 8);
    b[3] = static_cast<uint8_t>(word);
}
