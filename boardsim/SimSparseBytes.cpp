#include "boardsim/SimSparseBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace boardsim {

namespace {

// Zeros between two stretches closer than this are held with them: a place
// costs more than a few bytes.
constexpr uint64_t kJoinGap = 16;

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;

uint64_t Word(const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The top bit of each byte of the word that is not zero, and no other bit.
uint64_t SetBytes(uint64_t word) { return (((word & kLow7) + kLow7) | word) & kHigh; }

// The first byte, in memory order, of those a mask of top bits marks.
std::size_t FirstMarked(uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

// The first set byte at or after `from`, or `size`. Blank runs are stepped
// over eight words at a time, then a word at a time.
std::size_t NextSet(const uint8_t* data, std::size_t from, std::size_t size) {
    std::size_t i = from;
    while (size - i >= 64) {
        uint64_t any = 0;
        for (std::size_t k = 0; k < 64; k += 8) any |= Word(data + i + k);
        if (any != 0) break;
        i += 64;
    }
    for (; size - i >= 8; i += 8)
        if (const uint64_t word = Word(data + i); word != 0) return i + FirstMarked(SetBytes(word));
    while (i < size && data[i] == 0) ++i;
    return i;
}

// The first blank byte at or after `from`, or `size`.
std::size_t NextBlank(const uint8_t* data, std::size_t from, std::size_t size) {
    std::size_t i = from;
    for (; size - i >= 8; i += 8)
        if (const uint64_t blank = ~SetBytes(Word(data + i)) & kHigh; blank != 0) return i + FirstMarked(blank);
    while (i < size && data[i] != 0) ++i;
    return i;
}

bool AllBlank(const uint8_t* data, std::size_t size) { return NextSet(data, 0, size) == size; }

}  // namespace

SimSparseBytes::Ink::Ink(const Ink& other) : m_size(other.m_size), m_capacity(other.m_size) {
    if (m_size == 0) return;
    m_bytes = std::make_unique_for_overwrite<uint8_t[]>(m_size);
    std::memcpy(m_bytes.get(), other.m_bytes.get(), m_size);
}

SimSparseBytes::Ink& SimSparseBytes::Ink::operator=(const Ink& other) {
    if (this != &other) *this = Ink(other);
    return *this;
}

SimSparseBytes::Ink::Ink(Ink&& other) noexcept
    : m_bytes(std::move(other.m_bytes)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

SimSparseBytes::Ink& SimSparseBytes::Ink::operator=(Ink&& other) noexcept {
    m_bytes = std::move(other.m_bytes);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
}

uint8_t* SimSparseBytes::Ink::Room(std::size_t more) {
    if (m_capacity - m_size < more) {
        const std::size_t capacity = std::max(m_size + more, 2 * m_capacity);
        auto bigger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        if (m_size > 0) std::memcpy(bigger.get(), m_bytes.get(), m_size);
        m_bytes = std::move(bigger);
        m_capacity = capacity;
    }
    uint8_t* at = m_bytes.get() + m_size;
    m_size += more;
    return at;
}

void SimSparseBytes::Ink::Add(const uint8_t* data, std::size_t size) {
    if (size > 0) std::memcpy(Room(size), data, size);
}

void SimSparseBytes::Ink::AddZeros(std::size_t count) {
    if (count > 0) std::memset(Room(count), 0, count);
}

void SimSparseBytes::Ink::Clear() {
    m_bytes.reset();
    m_size = 0;
    m_capacity = 0;
}

void SimSparseBytes::Append(const uint8_t* data, std::size_t size) {
    const uint64_t base = m_size;
    std::size_t at = NextSet(data, 0, size);
    while (at < size) {
        // A stretch runs on over blank gaps no longer than the join gap: it
        // ends at its last set byte before a longer one (or the data's end).
        std::size_t end = NextBlank(data, at + 1, size);
        std::size_t next = NextSet(data, end, size);
        while (next < size && next - end <= kJoinGap) {
            end = NextBlank(data, next + 1, size);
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
            m_ink.AddZeros(static_cast<std::size_t>(start - end));
            m_ink.Add(data, size);
            last.length = start + size - last.start;
            return;
        }
    }
    m_runs.push_back({start, m_ink.Size(), size});
    m_ink.Add(data, size);
}

void SimSparseBytes::AppendRange(const SimSparseBytes& from, uint64_t first, uint64_t count) {
    const uint64_t base = m_size;
    const uint64_t last = first + count;
    m_size = base + count;
    auto it = std::upper_bound(from.m_runs.begin(), from.m_runs.end(), first,
                               [](uint64_t place, const Run& run) { return place < run.start; });
    if (it != from.m_runs.begin()) --it;
    if (it != from.m_runs.end() && it->start + it->length <= first) ++it;
    const auto stop = std::lower_bound(it, from.m_runs.end(), last,
                                       [](const Run& run, uint64_t place) { return run.start < place; });
    if (it == stop) return;
    // The first stretch may be cut at its start and may join the last one
    // held here.
    {
        const uint64_t begin = std::max(it->start, first);
        const uint64_t end = std::min(it->start + it->length, last);
        AddStretch(base + (begin - first), from.m_ink.Data() + it->at + (begin - it->start),
                   static_cast<std::size_t>(end - begin));
        ++it;
    }
    if (it == stop) return;
    // The others are more than the join gap apart, as they were there, and
    // their bytes lie one after another: taken whole, the last one cut at
    // the range's end.
    const uint64_t inkFrom = it->at;
    const uint64_t inkHere = m_ink.Size();
    const std::size_t runs = m_runs.size() + static_cast<std::size_t>(stop - it);
    if (runs > m_runs.capacity()) m_runs.reserve(std::max(runs, 2 * m_runs.capacity()));
    for (auto run = it; run != stop; ++run)
        m_runs.push_back({base + (run->start - first), inkHere + (run->at - inkFrom), run->length});
    Run& cut = m_runs.back();
    cut.length = std::min(cut.length, last - first + base - cut.start);
    m_ink.Add(from.m_ink.Data() + inkFrom, static_cast<std::size_t>(cut.at + cut.length - inkHere));
}

void SimSparseBytes::Clear() {
    std::vector<Run>().swap(m_runs);
    m_ink.Clear();
    m_size = 0;
}

std::vector<uint8_t> SimSparseBytes::Bytes() const {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(m_size), 0);
    ForEachStretch([&](uint64_t start, const uint8_t* data, std::size_t size) {
        std::memcpy(bytes.data() + start, data, size);
    });
    return bytes;
}

uint64_t SimSparseBytes::SetBits() const {
    const uint8_t* ink = m_ink.Data();
    const std::size_t size = m_ink.Size();
    uint64_t bits = 0;
    std::size_t i = 0;
    for (; size - i >= 8; i += 8) bits += static_cast<uint64_t>(std::popcount(Word(ink + i)));
    for (; i < size; ++i) bits += static_cast<uint64_t>(std::popcount(ink[i]));
    return bits;
}

bool SimSparseBytes::StretchesMatch(const SimSparseBytes& other) const {
    auto theirs = other.m_runs.begin();
    const auto none = other.m_runs.end();
    for (const Run& run : m_runs) {
        const uint8_t* mine = m_ink.Data() + run.at;
        const uint64_t end = run.start + run.length;
        uint64_t at = run.start;
        while (at < end) {
            while (theirs != none && theirs->start + theirs->length <= at) ++theirs;
            const uint64_t gapEnd = theirs == none ? end : std::min(end, theirs->start);
            if (at < gapEnd) {
                // No stretch of theirs here: their bytes are blank.
                if (!AllBlank(mine + (at - run.start), static_cast<std::size_t>(gapEnd - at))) return false;
                at = gapEnd;
                continue;
            }
            const uint64_t stop = std::min(end, theirs->start + theirs->length);
            if (std::memcmp(mine + (at - run.start), other.m_ink.Data() + theirs->at + (at - theirs->start),
                            static_cast<std::size_t>(stop - at)) != 0)
                return false;
            at = stop;
        }
    }
    return true;
}

bool SimSparseBytes::SameBytes(const SimSparseBytes& other) const {
    return m_size == other.m_size && StretchesMatch(other) && other.StretchesMatch(*this);
}

}  // namespace boardsim
