#include "boardsim/SimSparseBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace boardsim {

namespace {

// Blank stretches are found block by block, then within a block with a set
// bit in small pieces, then byte by byte.
constexpr std::size_t kBlock = 4096;
constexpr std::size_t kPiece = 64;
// Zeros between two stretches closer than this are held with them: a place
// costs more than a few bytes.
constexpr uint64_t kJoinGap = 16;

bool IsBlank(const uint8_t* data, std::size_t size) {
    static const std::array<uint8_t, kBlock> kZeros{};
    return std::memcmp(data, kZeros.data(), size) == 0;
}

}  // namespace

void SimSparseBytes::Append(const uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at < size; at += kBlock) {
        const std::size_t block = std::min(kBlock, size - at);
        if (IsBlank(data + at, block))
            m_size += block;
        else
            AppendBlock(data + at, block);
    }
}

void SimSparseBytes::AppendBlock(const uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at < size; at += kPiece) {
        const std::size_t piece = std::min(kPiece, size - at);
        if (IsBlank(data + at, piece)) {
            m_size += piece;
            continue;
        }
        for (std::size_t i = at; i < at + piece;) {
            if (data[i] == 0) {
                ++i;
                ++m_size;
                continue;
            }
            std::size_t end = i + 1;
            while (end < at + piece && data[end] != 0) ++end;
            AddStretch(m_size, data + i, end - i);
            m_size += end - i;
            i = end;
        }
    }
}

void SimSparseBytes::AddStretch(uint64_t start, const uint8_t* data, std::size_t size) {
    if (!m_runs.empty()) {
        Run& last = m_runs.back();
        const uint64_t end = last.start + last.length;
        if (start >= end && start - end <= kJoinGap) {
            m_ink.insert(m_ink.end(), static_cast<std::size_t>(start - end), 0);
            m_ink.insert(m_ink.end(), data, data + size);
            last.length = start + size - last.start;
            return;
        }
    }
    m_runs.push_back({start, m_ink.size(), size});
    m_ink.insert(m_ink.end(), data, data + size);
}

void SimSparseBytes::AppendRange(const SimSparseBytes& from, uint64_t first, uint64_t count) {
    const uint64_t base = m_size;
    const uint64_t last = first + count;
    auto it = std::upper_bound(from.m_runs.begin(), from.m_runs.end(), first,
                               [](uint64_t place, const Run& run) { return place < run.start; });
    if (it != from.m_runs.begin()) --it;
    for (; it != from.m_runs.end() && it->start < last; ++it) {
        const uint64_t begin = std::max(it->start, first);
        const uint64_t end = std::min(it->start + it->length, last);
        if (begin >= end) continue;
        AddStretch(base + (begin - first), from.m_ink.data() + it->at + (begin - it->start),
                   static_cast<std::size_t>(end - begin));
    }
    m_size = base + count;
}

void SimSparseBytes::Clear() {
    std::vector<Run>().swap(m_runs);
    std::vector<uint8_t>().swap(m_ink);
    m_size = 0;
}

std::vector<uint8_t> SimSparseBytes::Bytes() const {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(m_size), 0);
    ForEachStretch([&](uint64_t start, const uint8_t* data, std::size_t size) {
        std::copy(data, data + size, bytes.begin() + static_cast<std::ptrdiff_t>(start));
    });
    return bytes;
}

}  // namespace boardsim
