#include "boardsim/SimSparseBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace boardsim {

namespace {

// Blank stretches are stepped over block by block, then in small pieces,
// then byte by byte.
constexpr std::size_t kBlock = 4096;
constexpr std::size_t kPiece = 64;
// Zeros between two stretches closer than this are held with them: a place
// costs more than a few bytes.
constexpr uint64_t kJoinGap = 16;

bool IsBlank(const uint8_t* data, std::size_t size) {
    static const std::array<uint8_t, kBlock> kZeros{};
    return std::memcmp(data, kZeros.data(), size) == 0;
}

// The first set byte at or after `from`, or `size`.
std::size_t NextSet(const uint8_t* data, std::size_t from, std::size_t size) {
    std::size_t i = from;
    while (size - i >= kBlock && IsBlank(data + i, kBlock)) i += kBlock;
    while (size - i >= kPiece && IsBlank(data + i, kPiece)) i += kPiece;
    while (i < size && data[i] == 0) ++i;
    return i;
}

}  // namespace

void SimSparseBytes::Append(const uint8_t* data, std::size_t size) {
    const uint64_t base = m_size;
    std::size_t at = NextSet(data, 0, size);
    while (at < size) {
        // A stretch runs on over blank gaps no longer than the join gap: it
        // ends at its last set byte before a longer one (or the data's end).
        std::size_t end = at + 1;
        std::size_t next = NextSet(data, end, size);
        while (next < size && next - end <= kJoinGap) {
            end = next + 1;
            while (end < size && data[end] != 0) ++end;
            next = NextSet(data, end, size);
        }
        AddStretch(base + at, data + at, end - at);
        at = next;
    }
    m_size = base + size;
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
