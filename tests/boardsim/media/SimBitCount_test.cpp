// The word count of set bits against a count a bit at a time: single bits
// at either end of a word, full and blank words, patterns of every
// stride, and runs of bytes of every length past and short of a word.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "boardsim/media/SimBitCount.h"

namespace {

int BitByBit(uint64_t word) {
    int n = 0;
    for (int k = 0; k < 64; ++k) n += static_cast<int>((word >> k) & 1u);
    return n;
}

TEST(SimBitCountTest, AWordCountsAsItsBitsOneByOne) {
    std::vector<uint64_t> words = {0, ~uint64_t{0}, 1, uint64_t{1} << 63, 0x8000000000000001ULL,
                                   0x5555555555555555ULL, 0xAAAAAAAAAAAAAAAAULL,
                                   0x00FF00FF00FF00FFULL, 0xFF, 0x80, 0x7F};
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 200; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        words.push_back(x);
        words.push_back(x & (x >> 7));
    }
    for (uint64_t w : words) EXPECT_EQ(boardsim::BitsSet(w), BitByBit(w)) << std::hex << w;
}

TEST(SimBitCountTest, ARunOfBytesCountsEveryByteOfItsLength) {
    std::vector<uint8_t> bytes(37);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        int64_t want = 0;
        for (std::size_t i = 0; i < size; ++i) want += BitByBit(bytes[i]);
        EXPECT_EQ(boardsim::CountBits(bytes.data(), size), want) << size;
    }
}

}  // namespace
