#include "engine/transfer/LargePageBlock.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kLine = 64;

}  // namespace

uint8_t* AllocateLargePageBlock(std::size_t bytes, bool zero) {
    if (bytes == 0) bytes = 1;
    const std::size_t align = bytes >= kLargePage ? kLargePage : kLine;
    if (bytes > SIZE_MAX - align) return nullptr;
    const std::size_t size = (bytes + align - 1) / align * align;
    void* block = std::aligned_alloc(align, size);
    if (block == nullptr) return nullptr;
#if defined(MADV_HUGEPAGE)
    if (align == kLargePage) ::madvise(block, size, MADV_HUGEPAGE);
#endif
    if (zero) std::memset(block, 0, size);
    return static_cast<uint8_t*>(block);
}

void FreeLargePageBlock(uint8_t* block) { std::free(block); }
