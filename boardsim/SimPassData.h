#pragma once

// The data one card gave one pass, as the stand-in keeps it for the image
// commands: how many bytes came, held at the cost of its set bits
// (SimSparseBytes). What keeping a pass costs follows its ink: a pass
// printed from the carriage's home carries the blank run from home to the
// picture, which costs nothing here.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "boardsim/SimSparseBytes.h"

namespace boardsim {

class SimPassData {
public:
    // Bytes the card gave the pass.
    uint64_t Size() const { return m_bytes.Size(); }
    // False when the bytes are no longer known: let go past the stand-in's
    // budgets, or never kept.
    bool Kept() const { return m_kept; }
    // The bytes, when kept.
    const SimSparseBytes& Sparse() const { return m_bytes; }
    // Bytes held for the pass: what keeping it costs.
    uint64_t HeldBytes() const { return m_bytes.HeldBytes(); }
    // Every byte of the pass, the blank ones too; empty when not kept.
    std::vector<uint8_t> Bytes() const;
    // The set bits of Bytes(), and whether Bytes() of the two are equal,
    // without making them.
    uint64_t SetBits() const { return m_kept ? m_bytes.SetBits() : 0; }
    bool SameBytes(const SimPassData& other) const;

    // The next bytes of the pass.
    void Append(const uint8_t* data, std::size_t size);
    void AppendZeros(uint64_t count);
    void AppendRange(const SimSparseBytes& from, uint64_t first, uint64_t count);
    // Bytes that came whose content is not known: the pass keeps none.
    void AppendUnknown(uint64_t count);
    // Lets the bytes go; the count stays.
    void Forget();

private:
    SimSparseBytes m_bytes;
    bool m_kept = true;
};

}  // namespace boardsim
