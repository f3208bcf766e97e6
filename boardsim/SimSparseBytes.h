#pragma once

// A run of bytes, most of them zero, held at the cost of the others: the
// stretches with a set bit in them, each with its place; every byte outside
// them is zero. Nozzle words are like that: a pass carries the blank run
// from the carriage's home, and within the picture a column's words hold a
// bit a head, most of them blank.
//
// Every print's data goes through here twice (as it comes, and as a pass
// takes it), so the bytes move in bulk: one scan a word at a time, and the
// stretches' bytes copied whole with memcpy (under the address sanitizer a
// vector's own copies go a byte at a time).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace boardsim {

class SimSparseBytes {
public:
    uint64_t Size() const { return m_size; }
    // Bytes held: the stretches and their places.
    uint64_t HeldBytes() const { return m_ink.Size() + m_runs.size() * sizeof(Run); }

    void Append(const uint8_t* data, std::size_t size);
    void AppendZeros(uint64_t count) { m_size += count; }
    // Bytes [first, first + count) of `from`.
    void AppendRange(const SimSparseBytes& from, uint64_t first, uint64_t count);
    void Clear();

    // Every stretch in order: visit(place, bytes, count).
    template <typename Visit>
    void ForEachStretch(Visit&& visit) const {
        for (const Run& run : m_runs) visit(run.start, m_ink.Data() + run.at, static_cast<std::size_t>(run.length));
    }
    // Every byte, the blank ones too.
    std::vector<uint8_t> Bytes() const;
    // The set bits of Bytes(), and whether two hold the bytes Bytes() gives,
    // however their stretches were cut: a test compares passes of tens of
    // megabytes, most of them blank, without making them whole.
    uint64_t SetBits() const;
    bool SameBytes(const SimSparseBytes& other) const;

private:
    // The stretches lie one after another in m_ink, in place order, with no
    // byte between them: a run's bytes begin where the one before ends.
    struct Run {
        uint64_t start;   // place of the first byte
        uint64_t at;      // where its bytes begin in m_ink
        uint64_t length;
    };
    // The stretches' bytes: grows by doubling, copied with memcpy.
    class Ink {
    public:
        Ink() = default;
        Ink(const Ink& other);
        Ink& operator=(const Ink& other);
        Ink(Ink&& other) noexcept;
        Ink& operator=(Ink&& other) noexcept;
        ~Ink() = default;

        std::size_t Size() const { return m_size; }
        const uint8_t* Data() const { return m_bytes.get(); }
        void Add(const uint8_t* data, std::size_t size);
        void AddZeros(std::size_t count);
        void Clear();

    private:
        // Room for `more` bytes after the held ones.
        uint8_t* Room(std::size_t more);

        std::unique_ptr<uint8_t[]> m_bytes;
        std::size_t m_size = 0;
        std::size_t m_capacity = 0;
    };
    void AddStretch(uint64_t start, const uint8_t* data, std::size_t size);
    // Every byte of this one's stretches is the byte at its place in
    // `other` (zero outside other's stretches).
    bool StretchesMatch(const SimSparseBytes& other) const;

    std::vector<Run> m_runs;
    Ink m_ink;
    uint64_t m_size = 0;
};

}  // namespace boardsim
