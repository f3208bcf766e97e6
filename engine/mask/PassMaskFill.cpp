/*
 * Fills byte-per-dot masks row by row with seeded random dots, and packs such masks into bit
 * planes. Both public fills go through Fill, which seeds the generator, clips the row range and
 * lets a RowFiller work downwards, each row testing dots already set in nearby rows. The generator
 * is shared with DrawPercent, so the order of calls decides which values each one gets.
 */
#include "engine/mask/PassMaskFill.h"

#include <algorithm>

#include "platform/Random.h"

namespace {

// Draws one row may take before it gives up on its quota: far more than a
// row that can be filled ever needs.
constexpr long kDrawsPerDot = 64;

class RowFiller {
public:
    RowFiller(ScratchMask& mask, const ScratchMask* exclusion, int endRow)
        : m_mask(mask), m_exclusion(exclusion), m_endRow(endRow) {}

    // The quota counts neighbours taken along with a drawn dot. With a quota of 5 and 4 placed,
    // one more draw can add 3 and end the row at 7.
    void FillRow(int row, int quota) {
        const long maxDraws = kDrawsPerDot * m_mask.width;
        int count = 0;
        for (long draws = 0; count < quota && draws < maxDraws; ++draws) {
            const int g = platform::Rand() % m_mask.width;
            // A draw that hits a set or excluded dot still counts towards maxDraws, which is what
            // ends a row with no room left.
            if (Excluded(row, g) || m_mask.At(row, g) != 0) continue;
            count += Place(row, g);
        }
    }

private:
    bool Excluded(int row, int dot) const {
        return m_exclusion != nullptr && m_exclusion->At(row, dot) != 0;
    }
    bool Set(int row, int dot) const { return m_mask.IsSet(row, dot); }

    // Dots newly set for a draw at (row, g).
    int Place(int row, int g) {
        if (row < 3) {
            if (Set(row + 1, g) && Set(row + 2, g)) return 0;
            m_mask.At(row, g) = 1;
            return 1;
        }
        // With endRow 1024 these are rows 1022 and 1023; stopping the middle case at 1021 keeps
        // its look two rows down below endRow.
        if (row >= m_endRow - 2) {
            if (Set(row - 2, g) && Set(row - 1, g)) return 0;
            m_mask.At(row, g) = 1;
            return 1;
        }
        // The three ways a dot can complete a run of three: as its lowest, highest or middle dot.
        if ((Set(row - 2, g) && Set(row - 1, g)) || (Set(row + 1, g) && Set(row + 2, g)) ||
            (Set(row - 1, g) && Set(row + 1, g)))
            return 0;
        m_mask.At(row, g) = 1;
        int placed = 1;
        if (g >= 2 && TakeNeighbour(row, g - 1)) ++placed;
        // The bound keeps g + 1 inside the row: at width 720, dot 718 may take 719, but 719 has no
        // right neighbour.
        if (g <= m_mask.width - 2 && TakeNeighbour(row, g + 1)) ++placed;
        return placed;
    }

    bool TakeNeighbour(int row, int dot) {
        if (m_mask.At(row, dot) != 0 || Excluded(row, dot)) return false;
        m_mask.At(row, dot) = 1;
        return true;
    }

    ScratchMask& m_mask;
    const ScratchMask* m_exclusion;
    int m_endRow;
};

void Fill(ScratchMask& mask, const ScratchMask* exclusion, unsigned seed, int quota, int endRow,
          int startRow) {
    // Seeding comes before the early return, so the generator restarts even when no dot is placed.
    platform::SRand(seed);
    endRow = std::min(endRow, mask.rows);
    startRow = std::max(startRow, 0);
    if (mask.width <= 0 || quota <= 0) return;
    RowFiller filler(mask, exclusion, endRow);
    for (int row = startRow; row < endRow; ++row) filler.FillRow(row, quota);
}

}  // namespace

void FillRandomMask(ScratchMask& mask, unsigned seed, int quota, int endRow, int startRow) {
    Fill(mask, nullptr, seed, quota, endRow, startRow);
}

void FillRandomMaskExcluding(const ScratchMask& exclusion, ScratchMask& mask, unsigned seed,
                             int quota, int rows) {
    // Excluded reads both masks with the same row and dot, so their sizes must agree. This return
    // leaves the generator unseeded.
    if (!exclusion.SameSize(mask)) return;
    Fill(mask, &exclusion, seed, quota, rows, 0);
}

void PackMaskBits(const ScratchMask& mask, uint8_t* plane, int planeRows, int rowBytes,
                  int bitsPerDot) {
    if (plane == nullptr || rowBytes <= 0 || (bitsPerDot != 1 && bitsPerDot != 2)) return;
    const int dotsPerByte = 8 / bitsPerDot;
    const unsigned value = bitsPerDot == 1 ? 1u : 3u;
    const int width = std::min(mask.width, rowBytes * dotsPerByte);
    const int usedBytes = (width + dotsPerByte - 1) / dotsPerByte;
    const int rows = std::min(mask.rows, planeRows);
    for (int r = 0; r < rows; ++r) {
        uint8_t* row = plane + static_cast<size_t>(r) * static_cast<size_t>(rowBytes);
        const uint8_t* dots =
            mask.dots.data() + static_cast<size_t>(r) * static_cast<size_t>(mask.width);
        for (int b = 0; b < usedBytes; ++b) {
            unsigned byte = 0;
            for (int d = 0; d < dotsPerByte; ++d) {
                const int j = b * dotsPerByte + d;
                // Dots past the width shift in as zeros, which keeps a short last byte aligned to
                // the left. At two bits per dot, the dots 1, 0, 0, 1 give 0xC3.
                byte = (byte << bitsPerDot) | (j < width && dots[j] != 0 ? value : 0u);
            }
            // Bits already in the plane stay set, so a caller wanting only this mask must clear
            // the plane first.
            row[b] |= static_cast<uint8_t>(byte);
        }
    }
}

// A random value of 0 gives 1, and 32767 gives 100.99, cut to 100.
int DrawPercent() { return static_cast<int>(platform::Rand() * (1.0 / 32768) * 100 + 1); }
