#pragma once

// A run of bytes, most of them zero, held at the cost of the others: the
// stretches with a set bit in them, each with its place; every byte outside
// them is zero. Nozzle words are like that: a pass carries the blank run
// from the carriage's home, and within the picture a column's words hold a
// bit a head, most of them blank.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boardsim {

class SimSparseBytes {
public:
    uint64_t Size() const { return m_size; }
    // Bytes held: the stretches and their places.
    uint64_t HeldBytes() const { return m_ink.size() + m_runs.size() * sizeof(Run); }

    void Append(const uint8_t* data, std::size_t size);
    void AppendZeros(uint64_t count) { m_size += count; }
    // Bytes [first, first + count) of `from`.
    void AppendRange(const SimSparseBytes& from, uint64_t first, uint64_t count);
    void Clear();

    // Every stretch in order: visit(place, bytes, count).
    template <typename Visit>
    void ForEachStretch(Visit&& visit) const {
        for (const Run& run : m_runs) visit(run.start, m_ink.data() + run.at, static_cast<std::size_t>(run.length));
    }
    // Every byte, the blank ones too.
    std::vector<uint8_t> Bytes() const;

private:
    struct Run {
        uint64_t start;   // place of the first byte
        uint64_t at;      // where its bytes begin in m_ink
        uint64_t length;
    };
    void AddStretch(uint64_t start, const uint8_t* data, std::size_t size);

    std::vector<Run> m_runs;
    std::vector<uint8_t> m_ink;
    uint64_t m_size = 0;
};

}  // namespace boardsim
