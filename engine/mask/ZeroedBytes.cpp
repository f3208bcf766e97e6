#include "engine/mask/ZeroedBytes.h"

#include <cstdlib>
#include <utility>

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
    // calloc hands out fresh pages already zeroed, without touching them.
    m_data = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (m_data == nullptr) return false;
    m_bytes = bytes;
    return true;
}

void ZeroedBytes::Free() {
    std::free(m_data);
    m_data = nullptr;
    m_bytes = 0;
}
