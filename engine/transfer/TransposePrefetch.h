#pragma once

// Plane rows are read a cache line at a time across hundreds of rows, more
// streams than the hardware prefetcher follows: while a kernel works on a
// group, it asks for the lines of the group a few ahead. Internal to each
// kernel's file (compiled for its own instruction set), hence the unnamed
// namespace.

#include <cstddef>

#include "engine/transfer/TransposeTile.h"

namespace {

constexpr std::size_t kPrefetchGroups = 8;

inline void PrefetchGroupRows(const TransposeTileArgs& a, std::size_t gi) {
    const std::size_t g = a.firstGroup + gi + kPrefetchGroups;
    if (g >= a.groupLimit) return;
    const unsigned char* p = a.stage + g * 8 * a.rowStride + a.firstByte;
    for (std::size_t r = 0; r < 8; ++r) __builtin_prefetch(p + r * a.rowStride);
}

}  // namespace
