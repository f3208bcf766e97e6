/*
 * Owns the zeroed block of plane rows and keeps one written span per row beside it. Writers report
 * their bytes through MarkTouched, and ClearTouched zeroes those spans and forgets them, so a
 * write that is not reported survives into the next pass.
 */
#include "engine/transfer/StagingPlane.h"

#include "engine/transfer/LargePageBlock.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kLine = 64;

}  // namespace

void StagingPlane::FreeBlock::operator()(unsigned char* p) const { FreeLargePageBlock(p); }

int StagingPlane::RowPitch(int64_t columns) {
    const int64_t bytes = std::max<int64_t>((columns + 7) / 8, 1);
    // 1000 columns need 125 bytes, hence 2 lines, raised to 3 for a pitch of 192. A pitch beyond
    // int becomes 0, which Allocate refuses.
    int64_t lines = (bytes + kLine - 1) / kLine;
    if (lines % 2 == 0) ++lines;
    const int64_t pitch = lines * kLine;
    return pitch > INT_MAX ? 0 : static_cast<int>(pitch);
}

bool StagingPlane::Allocate(int rows, int rowBytes) {
    // The old plane goes first, so any failure below leaves an empty one.
    Free();
    if (rows <= 0 || rowBytes <= 0) return false;
    const auto total = static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowBytes);
    // Aligned to the cache line (at least) so that the pitch keeps every row
    // on one; large planes on large pages.
    uint8_t* block = AllocateLargePageBlock(total, true);
    if (block == nullptr) return false;
    m_data.reset(block);
    m_touched.assign(static_cast<std::size_t>(rows), Span{});
    m_rows = rows;
    m_rowBytes = rowBytes;
    return true;
}

void StagingPlane::Free() {
    m_data.reset();
    m_touched.clear();
    m_rows = 0;
    m_rowBytes = 0;
}

void StagingPlane::MarkTouched(int r, int first, int end) {
    if (r < 0 || r >= m_rows) return;
    first = std::clamp(first, 0, m_rowBytes);
    end = std::clamp(end, 0, m_rowBytes);
    if (first >= end) return;
    Span& span = m_touched[static_cast<std::size_t>(r)];
    // One span covers everything: marking [10, 20) and then [50, 60) gives [10, 60), and clearing
    // the gap as well does no harm.
    if (span.first >= span.end) {
        span = {first, end};
    } else {
        span.first = std::min(span.first, first);
        span.end = std::max(span.end, end);
    }
}

void StagingPlane::ClearTouched() {
    for (int r = 0; r < m_rows; ++r) {
        Span& span = m_touched[static_cast<std::size_t>(r)];
        if (span.first < span.end)
            std::memset(Row(r) + span.first, 0, static_cast<std::size_t>(span.end - span.first));
        span = Span{};
    }
}

// A row out of range reports the empty span 0, 0.
void StagingPlane::TouchedSpan(int r, int* first, int* end) const {
    const Span span =
        r >= 0 && r < m_rows ? m_touched[static_cast<std::size_t>(r)] : Span{};
    *first = span.first;
    *end = span.end;
}
