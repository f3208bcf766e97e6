/*
 * Forwards a pass's bytes to the sparse store while they are kept; after Forget it only counts
 * them, as zeros that hold no stretches.
 */
#include "boardsim/SimPassData.h"

namespace boardsim {

std::vector<uint8_t> SimPassData::Bytes() const { return m_kept ? m_bytes.Bytes() : std::vector<uint8_t>{}; }

bool SimPassData::SameBytes(const SimPassData& other) const {
    // Bytes() of a pass that keeps nothing is empty, whatever its count.
    if (!m_kept || !other.m_kept) return (m_kept ? Size() : 0) == (other.m_kept ? other.Size() : 0);
    return m_bytes.SameBytes(other.m_bytes);
}

void SimPassData::Append(const uint8_t* data, std::size_t size) {
    if (m_kept)
        m_bytes.Append(data, size);
    else
        m_bytes.AppendZeros(size);
}

void SimPassData::AppendZeros(uint64_t count) { m_bytes.AppendZeros(count); }

void SimPassData::AppendRange(const SimSparseBytes& from, uint64_t first, uint64_t count) {
    if (m_kept)
        m_bytes.AppendRange(from, first, count);
    else
        m_bytes.AppendZeros(count);
}

// A count of zero leaves the pass kept; otherwise the size grows first, so that Forget carries the
// new total over.
void SimPassData::AppendUnknown(uint64_t count) {
    if (count == 0) return;
    m_bytes.AppendZeros(count);
    Forget();
}

void SimPassData::Forget() {
    m_kept = false;
    // Read before Clear, which sets it to zero: a pass of 1000 bytes stays 1000 long with nothing
    // held.
    const uint64_t size = m_bytes.Size();
    m_bytes.Clear();
    m_bytes.AppendZeros(size);
}

}  // namespace boardsim
