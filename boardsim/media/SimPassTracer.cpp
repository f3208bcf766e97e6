/*
 * Turns the set bits of a pass back into dots on a media image. The constructor flattens the
 * nozzle runs of the given channels into one table sorted by plane row, with an index of where
 * each row starts. Trace walks the bytes, finds the plane row and column of each non-zero one, and
 * PlaceByte looks its bits up in that table. Tracing leaves the table unchanged, so one tracer can
 * serve many calls.
 */
#include "boardsim/media/SimPassTracer.h"

#include <algorithm>
#include <cstring>

#include "boardsim/media/SimMediaImage.h"
#include "engine/transfer/PassInverse.h"

namespace boardsim {

SimPassTracer::SimPassTracer(const std::vector<const PassInverse*>& inverses,
                             const std::vector<int>& rowOffsets, int firstBit) {
    struct Entry {
        int planeRow;
        Target target;
    };
    std::vector<Entry> entries;
    int planeRows = 0;
    for (std::size_t c = 0; c < inverses.size(); ++c) {
        if (inverses[c] == nullptr) continue;
        const int offset = c < rowOffsets.size() ? rowOffsets[c] : 0;
        for (const NozzleRun& run : inverses[c]->Runs()) {
            if (run.planeRow < 0 || run.count <= 0) continue;
            // The shift takes a plane column straight to an image column: with sourceFirst 40,
            // planeFirst 8 and firstBit 16 it is 16, so plane column 8 lands on 24.
            entries.push_back({run.planeRow,
                               {static_cast<int>(c), offset + run.sourceRow, run.planeFirst, run.count,
                                run.sourceFirst - run.planeFirst - firstBit}});
            planeRows = std::max(planeRows, run.planeRow + 1);
        }
    }
    // Stable, so that targets of one plane row stay in channel order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.planeRow < b.planeRow; });
    m_first.assign(static_cast<std::size_t>(planeRows) + 1, 0);
    m_targets.reserve(entries.size());
    for (const Entry& e : entries) {
        m_targets.push_back(e.target);
        // Counts go one place up, so the running sum below turns them into starts: plane rows 0,
        // 0, 2 count as 0, 2, 0, 1 and sum to 0, 2, 2, 3, leaving row 1 an empty range.
        ++m_first[static_cast<std::size_t>(e.planeRow) + 1];
    }
    for (std::size_t r = 1; r < m_first.size(); ++r) m_first[r] += m_first[r - 1];
}

void SimPassTracer::PlaceByte(uint8_t value, int planeRow, int column, int top,
                              SimMediaImage* image) const {
    // Byte k of a unit holds its bits 8k .. 8k + 7, bit 0 the lowest.
    for (int k = 0; value != 0; ++k, value = static_cast<uint8_t>(value >> 1)) {
        if ((value & 1) == 0) continue;
        const auto row = static_cast<std::size_t>(planeRow + k);
        // Later bits lie on higher plane rows still, so the rest of the byte has no targets
        // either.
        if (row + 1 >= m_first.size()) return;
        for (std::size_t t = m_first[row]; t < m_first[row + 1]; ++t) {
            const Target& target = m_targets[t];
            if (column < target.planeFirst || column >= target.planeFirst + target.count) continue;
            image->SetDot(target.channel, top + target.row, column + target.shift);
        }
    }
}

void SimPassTracer::Trace(const NozzleWordLayout& layout, const uint8_t* bytes, std::size_t size,
                          std::size_t firstByte, int top, SimMediaImage* image) const {
    // The size is compared with what remains after firstByte, since a sum of the two could wrap
    // round.
    if (!layout.Valid() || (bytes == nullptr && size > 0) || firstByte > layout.BandBytes() ||
        size > layout.BandBytes() - firstByte)
        return;
    const std::size_t positionBytes = layout.PositionBytes();
    const auto unitBytes = static_cast<std::size_t>(layout.BytesPerUnit());
    for (std::size_t j = 0; j < size; ++j) {
        // Bands are mostly blank: blank words are stepped over whole.
        if (j + sizeof(uint64_t) <= size) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + j, sizeof word);
            if (word == 0) {
                // The loop's own step adds the eighth byte.
                j += sizeof word - 1;
                continue;
            }
        }
        if (bytes[j] == 0) continue;
        const std::size_t i = firstByte + j;
        const std::size_t inPosition = i % positionBytes;
        const NozzleWordSource src = LocateNozzleUnit(layout, static_cast<int>(i / positionBytes),
                                                      static_cast<int>(inPosition / unitBytes));
        // Slot 3 of 32-bit words, byte 2 of its unit: 3 * 32 + 16 = 112, the plane row of the
        // byte's lowest bit.
        const int planeRow = src.slot * layout.wordBits + static_cast<int>(8 * (inPosition % unitBytes));
        PlaceByte(bytes[j], planeRow, src.column, top, image);
    }
}

}  // namespace boardsim
