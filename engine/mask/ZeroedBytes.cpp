#include "engine/mask/ZeroedBytes.h"

#include <sys/mman.h>

#include <cstdlib>
#include <utility>

namespace {

// Blocks from this size on are mapped on their own and asked for huge
// pages: the first touch of a mask plane of tens of megabytes then costs a
// few hundred page faults instead of tens of thousands.
constexpr std::size_t kMappedBytes = std::size_t{2} << 20;

}  // namespace

ZeroedBytes::~ZeroedBytes() { Free(); }

ZeroedBytes::ZeroedBytes(ZeroedBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0)) {}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& other) noexcept {
    if (this != &other) {
        Free();
        m_data = std::exchange(other.m_data, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

bool ZeroedBytes::Allocate(std::size_t bytes) {
    Free();
    if (bytes == 0) return true;
    if (bytes >= kMappedBytes) {
        void* block =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) return false;
        ::madvise(block, bytes, MADV_HUGEPAGE);  // a hint: without it the pages are small
        m_data = static_cast<uint8_t*>(block);
    } else {
        // calloc hands out fresh pages already zeroed, without touching them.
        m_data = static_cast<uint8_t*>(std::calloc(bytes, 1));
        if (m_data == nullptr) return false;
    }
    m_bytes = bytes;
    return true;
}

void ZeroedBytes::Free() {
    if (m_data != nullptr && m_bytes >= kMappedBytes) {
        ::munmap(m_data, m_bytes);
    } else {
        std::free(m_data);
    }
    m_data = nullptr;
    m_bytes = 0;
}
