/*
 * Queues received bytes in pieces, adding at the back and taking from the front. The counters must
 * stay in step: m_size equals m_lost plus the untaken bytes of the pieces, and m_held is the sum
 * of the pieces' HeldBytes(). Lost bytes are older than the held ones, so Take hands them out
 * first, as unknown.
 */
#include "boardsim/SimWaitingData.h"

#include <algorithm>

namespace boardsim {

void SimWaitingData::Add(const uint8_t* data, std::size_t size, bool keep) {
    m_size += size;
    if (!keep) {
        // Nothing held: the bytes count, and nothing waiting is known.
        Forget();
        return;
    }
    if (m_pieces.empty() || m_pieces.back().used != 0 || m_pieces.back().bytes.Size() >= m_joinedPiece)
        m_pieces.emplace_back();
    SimSparseBytes& bytes = m_pieces.back().bytes;
    // The cost of a piece need not grow by `size`, so its old cost is swapped for its new one.
    m_held -= bytes.HeldBytes();
    bytes.Append(data, size);
    m_held += bytes.HeldBytes();
    KeepWithinBudget();
}

void SimWaitingData::KeepWithinBudget() {
    // The last piece stays even when it alone is over the budget.
    while (m_held > m_budget && m_pieces.size() > 1) {
        const Piece& front = m_pieces.front();
        m_lost += front.bytes.Size() - front.used;
        m_held -= front.bytes.HeldBytes();
        m_pieces.pop_front();
    }
}

void SimWaitingData::Take(uint64_t count, SimPassData* to) {
    count = std::min(count, m_size);
    m_size -= count;
    // With 100 bytes lost, taking 150 gives 100 unknown bytes, then 50 from the pieces.
    const uint64_t lost = std::min(count, m_lost);
    to->AppendUnknown(lost);
    m_lost -= lost;
    count -= lost;
    while (count > 0 && !m_pieces.empty()) {
        Piece& piece = m_pieces.front();
        const uint64_t n = std::min(count, piece.bytes.Size() - piece.used);
        to->AppendRange(piece.bytes, piece.used, n);
        piece.used += n;
        count -= n;
        if (piece.used == piece.bytes.Size()) {
            m_held -= piece.bytes.HeldBytes();
            m_pieces.pop_front();
        }
    }
}

void SimWaitingData::Forget() {
    m_lost = m_size;
    m_pieces.clear();
    m_held = 0;
}

void SimWaitingData::Clear() {
    m_pieces.clear();
    m_size = 0;
    m_lost = 0;
    m_held = 0;
}

}  // namespace boardsim
