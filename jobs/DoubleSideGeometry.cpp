#include "jobs/DoubleSideGeometry.h"

#include <cmath>
#include <limits>

namespace {

// Whole units of mm at dpi. The small allowance keeps a width that is exactly
// a whole number of dots (a strip measured back from its dots) from losing a
// dot to rounding.
int64_t WholeUnits(double mm, int32_t dpi) {
    if (dpi <= 0 || mm <= 0) return 0;
    return static_cast<int64_t>(std::floor(mm / 25.4 * dpi + 1e-7));
}

constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

}  // namespace

DoubleSideGeometry DoubleSideGeometry::From(const RipFileHeader& source,
                                            const DoubleSideSettings& settings) {
    DoubleSideGeometry g;
    g.planes = source.planes;
    g.rows = source.rows;
    g.bytesPerRow = source.bytesPerRow;
    g.xDpi = source.xDpi;
    g.yDpi = source.yDpi;
    g.bitsPerDot = source.BitsPerDot();
    g.blockCount = settings.blockCount;
    g.blockHeightMm = settings.blockHeightMm;
    const int64_t sideDots = WholeUnits(settings.sideExtendMm, source.xDpi);
    // A strip is whole 32-dot words of the source's depth.
    g.sideBytes = (sideDots + 31) / 32 * 4 * g.bitsPerDot;
    g.newBytes = g.bytesPerRow + 2 * g.sideBytes;
    g.newDots = 8 * g.newBytes / g.bitsPerDot;
    g.blockRows = WholeUnits(settings.blockHeightMm, source.yDpi);
    if (g.xDpi > 0) {
        g.totalWidthMm = static_cast<double>(g.newDots) / g.xDpi * 25.4;
        g.sideWidthMm = static_cast<double>(8 * g.sideBytes / g.bitsPerDot) / g.xDpi * 25.4;
    }
    return g;
}

int64_t DoubleSideGeometry::DotsOf(double mm) const { return WholeUnits(mm, xDpi); }
int64_t DoubleSideGeometry::RowsOf(double mm) const { return WholeUnits(mm, yDpi); }

DriverJobReason DoubleSideGeometry::Refusal() const {
    using Why = DriverJobWhy;
    if (rows <= 0) return DriverJobReason(Why::DuplexNoRows);
    if (planes < 4) return DriverJobReason(Why::DuplexFewPlanes);
    if (bytesPerRow <= 0 || xDpi <= 0 || yDpi <= 0) return DriverJobReason(Why::DuplexHeaderUnusable);
    if (bitsPerDot != 1 && bitsPerDot != 2) return DriverJobReason(Why::DuplexBitsPerDot);
    if (blockCount < 0) return DriverJobReason(Why::DuplexBlocksNegative);
    if (blockRows < 1) return DriverJobReason(Why::DuplexBlockTooLow);
    if (newBytes > kMax32 || newDots > kMax32 || OutputRows() > kMax32 ||
        NewRowBytes() > kMax32 || BlockBytes() > kMax32) {
        return DriverJobReason(Why::DuplexTooLarge);
    }
    return {};
}

RipFileHeader DoubleSideGeometry::OutputHeader(const RipFileHeader& source) const {
    RipFileHeader h;
    h.reserved0 = source.reserved0;
    h.xDpi = source.xDpi;
    h.yDpi = source.yDpi;
    h.reserved24 = source.reserved24;
    h.planes = source.planes;
    h.bytesPerRow = static_cast<int32_t>(newBytes);
    h.rows = static_cast<int32_t>(OutputRows());
    h.usedWidth = static_cast<int32_t>(newDots);
    // A 2-bit source stays 2-bit: the rows are copied as they are.
    h.bitsPerDot = source.bitsPerDot;
    return h;
}
