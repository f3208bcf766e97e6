#pragma once

// The inner step of the nozzle-word conversion, one kernel per instruction
// set. A tile is up to 64 groups of 8 plane rows by up to 64 bytes of
// columns (one cache line of each row, 512 columns): tile row c (64 bytes)
// receives, for column 8 * firstByte + c, the transposed byte of each group
// gi: bit r of tile[c * 64 + gi] is the plane bit of row
// 8 * (firstGroup + gi) + r. Bytes at or beyond `groups` in a tile row, and
// rows at or beyond 8 * bytes, are left undefined. Only the given rows and
// bytes are read; rows of the groups that follow, up to `groupLimit`, may be
// prefetched.

#include <cstddef>
#include <cstdint>

struct TransposeTileArgs {
    const uint8_t* stage = nullptr;
    std::size_t rowStride = 0;
    std::size_t firstGroup = 0;  // plane rows 8 * firstGroup ..
    int groups = 0;              // 1 .. 64
    std::size_t firstByte = 0;   // byte column of the tile's first 8 columns
    int bytes = 0;               // 1 .. 64
    std::size_t groupLimit = 0;  // groups below it belong to the caller's range
};

constexpr int kTileByteColumns = 64;
constexpr int kTileColumns = 8 * kTileByteColumns;
constexpr int kTileGroups = 64;
constexpr std::size_t kTileBytes = kTileColumns * kTileGroups;

using TransposeTileFn = void (*)(const TransposeTileArgs& args, uint8_t* tile);

void TransposeTileScalar(const TransposeTileArgs& args, uint8_t* tile);
#if defined(__x86_64__)
void TransposeTileSse2(const TransposeTileArgs& args, uint8_t* tile);
void TransposeTileAvx2(const TransposeTileArgs& args, uint8_t* tile);
void TransposeTileAvx512Gfni(const TransposeTileArgs& args, uint8_t* tile);
#endif
