#pragma once

// Set bits of a run of bytes, a word at a time: media planes and file rows
// are counted whole, and most of their bytes are blank.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace boardsim {

inline int64_t CountBits(const uint8_t* bytes, std::size_t size) {
    int64_t n = 0;
    std::size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        n += __builtin_popcountll(word);
    }
    for (; i < size; ++i) n += __builtin_popcount(bytes[i]);
    return n;
}

}  // namespace boardsim
