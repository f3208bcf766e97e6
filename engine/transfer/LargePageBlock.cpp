#include "engine/transfer/LargePageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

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

// Built with the address checker, everything between a block's last byte and
// the end of its allocation is marked out of reach, and marking costs an
// eighth of the bytes marked in the checker's shadow. There a large block's
// mapping ends at the page after the block; elsewhere nothing is marked, and
// it ends at a large page, so that the block's last stretch sits on a large
// page too.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMarked = true;
#else
constexpr bool kMarked = false;
#endif

// Just before each block: where its allocation starts, how long it is, the
// bytes asked for (the block's reach: the checker is told of no byte after
// them), and whether it was mapped (else it came from malloc or calloc).
struct Header {
    uint8_t* raw;
    std::size_t length;
    std::size_t bytes;
    bool mapped;
};

Header* HeaderOf(uint8_t* block) { return reinterpret_cast<Header*>(block) - 1; }

// Blocks of a large page and more are mapped of the system on their own:
// fresh pages are zero without a write, and (built with the address
// checker) its allocator would first mark a big allocation's whole shadow
// and then clear it again, an eighth of the block's size written twice, with
// its page faults, for every band of every job. Such a block keeps one page
// on either side, the header in the one before; the rest of the mapping that
// aligned it goes back to the system. The page before and everything after
// the block's last byte are out of reach for the address checker.
uint8_t* MapLargeBlock(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (bytes > SIZE_MAX - 2 * kLargePage - page) return nullptr;
    const std::size_t unit = kMarked ? page : kLargePage;
    const std::size_t size = (bytes + unit - 1) / unit * unit;
    const std::size_t length = size + kLargePage + page;
    void* mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* raw = static_cast<uint8_t*>(mapped);
    const auto first = reinterpret_cast<std::uintptr_t>(raw) + page;
    auto* block = reinterpret_cast<uint8_t*>((first + kLargePage - 1) / kLargePage * kLargePage);
    uint8_t* keep = block - page;
    uint8_t* end = block + size + page;
    if (keep > raw) ::munmap(raw, static_cast<std::size_t>(keep - raw));
    if (raw + length > end) ::munmap(end, static_cast<std::size_t>(raw + length - end));
    *HeaderOf(block) = Header{keep, size + 2 * page, bytes, true};
    STELMAR_POISON(keep, page);
    STELMAR_POISON(block + bytes, static_cast<std::size_t>(end - (block + bytes)));
#if defined(MADV_HUGEPAGE)
    ::madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

}  // namespace

// Smaller blocks are carved out of a larger allocation at their alignment,
// asked of calloc when they are to be zeroed: the allocator hands out fresh
// pages of a big allocation zeroed without writing them, so a plane that is
// mostly left blank never costs its pages being written twice (once by a
// clear, once by the kernel). Around the block the allocation stays out of
// reach for the address checker.
uint8_t* AllocateLargePageBlock(std::size_t bytes, bool zero) {
    if (bytes == 0) bytes = 1;
    if (bytes >= kLargePage) return MapLargeBlock(bytes);
    const std::size_t align = kLine;
    const std::size_t size = (bytes + align - 1) / align * align;
    const std::size_t length = size + align + sizeof(Header);
    auto* raw = static_cast<uint8_t*>(zero ? std::calloc(1, length) : std::malloc(length));
    if (raw == nullptr) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
    auto* block = reinterpret_cast<uint8_t*>((start + align - 1) / align * align);
    *HeaderOf(block) = Header{raw, length, bytes, false};
    STELMAR_POISON(raw, static_cast<std::size_t>(block - raw));
    STELMAR_POISON(block + bytes, static_cast<std::size_t>(raw + length - (block + bytes)));
    return block;
}

void FreeLargePageBlock(uint8_t* block) {
    if (block == nullptr) return;
    STELMAR_UNPOISON(HeaderOf(block), sizeof(Header));
    const Header header = *HeaderOf(block);
    // The margins are unmarked before they go: what is allocated there next
    // is not ours. The block itself was never marked (unmarking it would
    // write its whole shadow).
    uint8_t* const end = block + header.bytes;
    STELMAR_UNPOISON(header.raw, static_cast<std::size_t>(block - header.raw));
    STELMAR_UNPOISON(end, static_cast<std::size_t>(header.raw + header.length - end));
    if (header.mapped)
        ::munmap(header.raw, header.length);
    else
        std::free(header.raw);
}
