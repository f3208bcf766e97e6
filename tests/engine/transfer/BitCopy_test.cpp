// Bit runs copied between rows, against a bit-by-bit copy, for every pair of
// offsets modulo 8, runs shorter and longer than a 64-bit word, and offsets
// that count back from the pointer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/transfer/BitCopy.h"

namespace {

bool Bit(const std::vector<unsigned char>& row, int64_t bit) {
    return (row[static_cast<std::size_t>(bit / 8)] >> (7 - bit % 8)) & 1;
}

void Put(std::vector<unsigned char>& row, int64_t bit, bool on) {
    const auto mask = static_cast<unsigned char>(0x80 >> (bit % 8));
    auto& byte = row[static_cast<std::size_t>(bit / 8)];
    byte = static_cast<unsigned char>(on ? byte | mask : byte & ~mask);
}

TEST(BitCopy, MatchesABitByBitCopy) {
    std::mt19937 random(11);
    for (int src = 0; src < 16; ++src) {
        for (int dst = 0; dst < 16; ++dst) {
            for (int count : {0, 1, 5, 8, 13, 64, 71, 72, 200, 1000}) {
                std::vector<unsigned char> from(200), to(200), expected;
                for (auto& b : from) b = static_cast<unsigned char>(random());
                for (auto& b : to) b = static_cast<unsigned char>(random());
                expected = to;
                for (int i = 0; i < count; ++i) Put(expected, 64 + dst + i, Bit(from, 64 + src + i));
                // Offsets from the middle of the rows, negative ones included.
                CopyBits(from.data() + 16, src - 64, to.data() + 16, dst - 64, count);
                CopyBits(from.data() + 8, src, to.data() + 8, dst, 0);
                ASSERT_EQ(to, expected) << src << " " << dst << " " << count;
                std::vector<unsigned char> again(200, 0), reference(200, 0);
                CopyBitsShifted(from.data(), src, again.data(), dst, count);
                for (int i = 0; i < count; ++i) Put(reference, dst + i, Bit(from, src + i));
                ASSERT_EQ(again, reference) << src << " " << dst << " " << count;
            }
        }
    }
}

}  // namespace
