#include "engine/transfer/LargePageBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define STELMAR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define STELMAR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define STELMAR_POISON(p, n) ((void)(p), (void)(n))
#define STELMAR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kLine = 64;

// Just before each block: where its allocation starts and how long it is.
struct Header {
    void* raw;
    std::size_t length;
};

Header* HeaderOf(uint8_t* block) { return reinterpret_cast<Header*>(block) - 1; }

}  // namespace

// The block is carved out of a larger allocation at its alignment, asked of
// calloc when it is to be zeroed: the allocator hands out fresh pages of a
// big allocation zeroed without writing them, so a plane that is mostly
// left blank never costs its pages being written twice (once by a clear,
// once by the kernel). Around the block the allocation stays out of reach
// for the address checker.
uint8_t* AllocateLargePageBlock(std::size_t bytes, bool zero) {
    if (bytes == 0) bytes = 1;
    const std::size_t align = bytes >= kLargePage ? kLargePage : kLine;
    if (bytes > SIZE_MAX - 2 * align - sizeof(Header)) return nullptr;
    const std::size_t size = (bytes + align - 1) / align * align;
    const std::size_t length = size + align + sizeof(Header);
    void* raw = zero ? std::calloc(1, length) : std::malloc(length);
    if (raw == nullptr) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
    auto* block = reinterpret_cast<uint8_t*>((start + align - 1) / align * align);
    *HeaderOf(block) = Header{raw, length};
    STELMAR_POISON(raw, static_cast<std::size_t>(block - static_cast<uint8_t*>(raw)));
    STELMAR_POISON(block + size, static_cast<std::size_t>(static_cast<uint8_t*>(raw) + length - (block + size)));
#if defined(MADV_HUGEPAGE)
    if (align == kLargePage) ::madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void FreeLargePageBlock(uint8_t* block) {
    if (block == nullptr) return;
    STELMAR_UNPOISON(HeaderOf(block), sizeof(Header));
    const Header header = *HeaderOf(block);
    STELMAR_UNPOISON(header.raw, header.length);
    std::free(header.raw);
}
