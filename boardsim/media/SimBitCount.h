#pragma once

// Set bits of a run of bytes, a word at a time: media planes and file rows
// are counted whole, and most of their bytes are blank.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace boardsim {

// Set bits of a word, by halves, nibbles and bytes: a build without the
// processor's count instruction would call a library routine for the
// compiler's own count, a call per word or byte in these loops.
constexpr int BitsSet(uint64_t word) {
    word -= (word >> 1) & 0x5555555555555555ULL;
    word = (word & 0x3333333333333333ULL) + ((word >> 2) & 0x3333333333333333ULL);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((word * 0x0101010101010101ULL) >> 56);
}

inline int64_t CountBits(const uint8_t* bytes, std::size_t size) {
    int64_t n = 0;
    std::size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        n += BitsSet(word);
    }
    for (; i < size; ++i) n += BitsSet(bytes[i]);
    return n;
}

}  // namespace boardsim
