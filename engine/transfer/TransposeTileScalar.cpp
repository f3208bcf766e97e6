// The plain kernel: whole 8x8 bit blocks in a 64-bit register, for every
// processor and for the partial tiles of the others.

#include <cstring>

#include "engine/transfer/TransposeTile.h"

namespace {

// Swaps bit 8i + j with bit 8j + i.
uint64_t TransposeBits8x8(uint64_t x) {
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x ^= t ^ (t << 28);
    return x;
}

}  // namespace

void TransposeTileScalar(const TransposeTileArgs& a, uint8_t* tile) {
    for (int gi = 0; gi < a.groups; ++gi) {
        const uint8_t* rows = a.stage + (a.firstGroup + static_cast<std::size_t>(gi)) * 8 * a.rowStride +
                              a.firstByte;
        for (int k = 0; k < a.bytes; ++k) {
            uint64_t block = 0;  // byte r: row r
            for (int r = 0; r < 8; ++r)
                block |= static_cast<uint64_t>(rows[static_cast<std::size_t>(r) * a.rowStride + k])
                         << (8 * r);
            uint8_t* out = tile + static_cast<std::size_t>(8 * k) * kTileGroups + gi;
            if (block == 0) {
                for (int m = 0; m < 8; ++m) out[m * kTileGroups] = 0;
                continue;
            }
            // Byte j of the transpose holds bit j of every row; column m is
            // bit 7 - m (most significant bit first).
            const uint64_t t = TransposeBits8x8(block);
            for (int m = 0; m < 8; ++m)
                out[m * kTileGroups] = static_cast<uint8_t>(t >> (8 * (7 - m)));
        }
    }
}
