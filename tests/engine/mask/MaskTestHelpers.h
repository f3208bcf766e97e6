#pragma once

// Small helpers the mask tests share: counting set bits and copying planes.

#include <bit>
#include <cstdint>
#include <vector>

inline int CountBits(const uint8_t* bytes, std::size_t count) {
    int bits = 0;
    for (std::size_t i = 0; i < count; ++i) bits += std::popcount(static_cast<unsigned>(bytes[i]));
    return bits;
}

inline std::vector<uint8_t> CopyBytes(const uint8_t* bytes, std::size_t count) {
    return std::vector<uint8_t>(bytes, bytes + count);
}
