#pragma once

// The data a card received that no pass has taken yet, in the order it came,
// held at the cost of its set bits (SimSparseBytes), as kept pass data is.
// Past the budget of held bytes the oldest content goes, but its bytes still
// count: every pass takes as many bytes as it has columns, and a pass that
// takes bytes no longer held keeps no data (later passes never take the data
// of the ones before).

#include <cstddef>
#include <cstdint>
#include <deque>

#include "boardsim/SimPassData.h"
#include "boardsim/SimSparseBytes.h"

namespace boardsim {

class SimWaitingData {
public:
    // Bytes that come one write after another join the piece before up to
    // `joinedPiece`, so that a piece taken in part is let go soon.
    explicit SimWaitingData(uint64_t heldBudget = 256ull << 20, uint64_t joinedPiece = 16ull << 20)
        : m_budget(heldBudget), m_joinedPiece(joinedPiece) {}

    // Bytes that came; their content is held only when `keep`.
    void Add(const uint8_t* data, std::size_t size, bool keep);
    // Hands the next `count` bytes (at most Size()) to the pass.
    void Take(uint64_t count, SimPassData* to);
    // Lets the content go; the bytes still count.
    void Forget();
    void Clear();

    // Bytes waiting, and the bytes held for them.
    uint64_t Size() const { return m_size; }
    uint64_t HeldBytes() const { return m_held; }

private:
    // Bytes as they came, taken from `used` on.
    struct Piece {
        SimSparseBytes bytes;
        uint64_t used = 0;
    };
    void KeepWithinBudget();

    std::deque<Piece> m_pieces;
    uint64_t m_size = 0;
    uint64_t m_lost = 0;  // the first bytes waiting, whose content went
    uint64_t m_held = 0;
    uint64_t m_budget;
    uint64_t m_joinedPiece;
};

}  // namespace boardsim
