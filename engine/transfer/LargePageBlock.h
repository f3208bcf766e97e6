#pragma once

// Memory for the big buffers of the hot path (staging planes, band buffers,
// loader line buffers). Blocks of a few megabytes and more are aligned to
// 2 MiB and asked to sit on large pages where the system has them: the
// transposition and the band reads stride across thousands of 4 KiB pages,
// and every system call may have dropped their translations. Smaller blocks
// are aligned to the cache line. Built with the address checker, the bytes
// just before a block and every byte after the bytes asked for are out of
// reach, so that an overrun is reported at its first byte. Free with
// FreeLargePageBlock (or the deleter), never with delete.

#include <cstddef>
#include <cstdint>
#include <memory>

// `bytes` (at least 1) of memory, zeroed when asked; null when the memory is
// not there.
uint8_t* AllocateLargePageBlock(std::size_t bytes, bool zero);
void FreeLargePageBlock(uint8_t* block);

struct LargePageBlockDeleter {
    void operator()(uint8_t* block) const { FreeLargePageBlock(block); }
};
using LargePageBlock = std::unique_ptr<uint8_t[], LargePageBlockDeleter>;
