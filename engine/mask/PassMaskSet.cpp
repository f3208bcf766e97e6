/*
 * Builds the colour and white mask planes of a multi-pass job and serves their bytes as a
 * repeating tile. GenerateMasks clears and builds the colour planes, then has GenerateWhiteMasks
 * copy them or build separate ones. BuildPlanes makes the base dots in scratch masks, adds the
 * extra dots and packs the result into the shared buffer. Reading then depends on m_nMaskPlane,
 * chosen from outside, and on the row offset that NextMaskRow advances.
 */
#include "engine/mask/PassMaskSet.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/mask/PassMaskFill.h"
#include "engine/mask/ScratchMask.h"
#include "platform/Random.h"

namespace {

int DotsPerRow(int bitsPerDot) { return 1440 / bitsPerDot; }

// Share f of a plane's foreign dots that the thickness T adds: the part of T
// above a single print spread over the other passes. 0 at T = 100.
int ExtraShare(int passes, int thickness) {
    if (thickness <= 100 || passes < 2) return 0;
    // Integer division drops the rest: 4 passes at T = 130 give 10, while T = 102 gives 0 and adds
    // no dots.
    return (thickness - 100) / (passes - 1);
}

}  // namespace

void PassMaskSet::ResetPlanes(int passes, bool white) {
    m_nMaskRowOffset = 0;
    m_nMaskPasses = passes;
    m_nMaskPlaneBytes = kPlaneBytes;
    const int count = std::max(kMinPlanes, passes);
    // A changed plane count moves the start of the white set, so both sets are made anew and
    // zeroed. Otherwise only the requested set is cleared, which keeps the colour planes for the
    // white copy.
    if (count != m_nPlaneCount || m_planes.empty()) {
        m_nPlaneCount = count;
        m_planes.assign(static_cast<size_t>(2 * count) * kPlaneBytes, 0);
        return;
    }
    uint8_t* first = PlaneData(0, white);
    std::memset(first, 0, static_cast<size_t>(count) * kPlaneBytes);
}

void PassMaskSet::GenerateMasks(int bitsPerDot, int passes, const PassMaskSettings& settings) {
    m_nMask2Thickness = settings.Mask2TimesThickness;
    m_nMask4Thickness = settings.Mask4TimesThickness;
    m_nMask2WThickness = settings.Mask2WTimesThickness;
    m_nMask4WThickness = settings.Mask4WTimesThickness;
    ResetPlanes(passes, false);
    const int bits = bitsPerDot == 2 ? 2 : 1;
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    // Two passes have their own thickness; every other pass count uses the Mask4 value.
    const int thickness = passes == 2 ? m_nMask2Thickness : m_nMask4Thickness;
    BuildPlanes(false, bits, ExtraShare(passes, thickness), passes == 2);
    // The white planes come last because they may be copied from the finished colour planes.
    GenerateWhiteMasks(bitsPerDot, passes, settings);
}

void PassMaskSet::GenerateWhiteMasks(int bitsPerDot, int passes, const PassMaskSettings& settings) {
    m_nMask2WThickness = settings.Mask2WTimesThickness;
    m_nMask4WThickness = settings.Mask4WTimesThickness;
    ResetPlanes(passes, true);
    const bool own = passes == 2 ? settings.Mask2WValue != 0 : settings.Mask4WValue != 0;
    if (!own) {
        std::memcpy(PlaneData(0, true), PlaneData(0, false),
                    static_cast<size_t>(m_nPlaneCount) * kPlaneBytes);
        return;
    }
    const int bits = bitsPerDot == 2 ? 2 : 1;
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    const int thickness = passes == 2 ? m_nMask2WThickness : m_nMask4WThickness;
    BuildPlanes(true, bits, ExtraShare(passes, thickness), false);
}

void PassMaskSet::BuildPlanes(bool white, int bitsPerDot, int extraShare, bool spendDraw) {
    const int n = m_nMaskPasses;
    if (n < 2) return;
    const int width = DotsPerRow(bitsPerDot);
    // For 7 passes of 1440 dots the quota is 205; the last plane takes whatever the others left,
    // including the remainder of the division.
    const int quota = width / n;
    ScratchMask taken(width, kRows);  // the base dots of the planes made so far
    ScratchMask base(width, kRows);
    ScratchMask plane(width, kRows);
    for (int k = 0; k < n; ++k) {
        std::fill(base.dots.begin(), base.dots.end(), 0);
        if (k == 0) {
            FillRandomMask(base, kFirstSeed, quota, kRows, 0);
        } else if (k < n - 1) {
            // Leaving out the dots already taken keeps the base planes disjoint, and the
            // complement below makes them cover the whole tile.
            FillRandomMaskExcluding(taken, base, kFirstSeed + static_cast<unsigned>(k), quota,
                                    kRows);
        } else {
            for (size_t i = 0; i < base.dots.size(); ++i) base.dots[i] = taken.dots[i] ? 0 : 1;
        }
        if (spendDraw || extraShare > 0) {
            for (size_t i = 0; i < base.dots.size(); ++i) {
                // The value is dropped, but the draw moves the generator on and so changes which
                // dots the next line adds.
                if (spendDraw) DrawPercent();
                uint8_t dot = base.dots[i];
                if (extraShare > 0 && DrawPercent() < extraShare) dot = 1;
                plane.dots[i] = dot;
            }
            PackMaskBits(plane, PlaneData(k, white), kRows, kRowBytes, bitsPerDot);
        } else {
            PackMaskBits(base, PlaneData(k, white), kRows, kRowBytes, bitsPerDot);
        }
        // Only base dots are recorded. Were the extras in plane recorded too, later planes would
        // lose those dots from their own share.
        for (size_t i = 0; i < base.dots.size(); ++i) taken.dots[i] |= base.dots[i];
    }
}

uint8_t PassMaskSet::GetMaskByte(int row, int column, int white) const {
    const uint8_t* plane = Plane(m_nMaskPlane, white == 1);
    if (plane == nullptr) return 0;
    // A C++ remainder can be negative, hence the second step: row -1 at offset 0 gives -1, then
    // 1023.
    const int r = ((row + m_nMaskRowOffset) % kRows + kRows) % kRows;
    const int c = (column % kRowBytes + kRowBytes) % kRowBytes;
    return plane[static_cast<size_t>(r) * kRowBytes + static_cast<size_t>(c)];
}

// From offset 1000, a feed of 100 rows wraps to 76.
void PassMaskSet::NextMaskRow(int rows) { m_nMaskRowOffset = (m_nMaskRowOffset + rows) % kRows; }

const uint8_t* PassMaskSet::Plane(int k, bool white) const {
    if (m_planes.empty() || k < 0 || k >= m_nPlaneCount) return nullptr;
    // White planes follow all colour planes: with 8 planes per set, white plane 1 is the tenth and
    // starts at byte 1658880.
    return m_planes.data() + (static_cast<size_t>(white ? m_nPlaneCount : 0) + k) * kPlaneBytes;
}

// Unlike Plane, this checks nothing: ResetPlanes must have sized the buffer, and k must be below
// m_nPlaneCount.
uint8_t* PassMaskSet::PlaneData(int k, bool white) {
    return m_planes.data() + (static_cast<size_t>(white ? m_nPlaneCount : 0) + k) * kPlaneBytes;
}
