#pragma once

// The layout of the two double-sided files, fixed from the source header and
// the three calibration settings: a side strip of whole 32-dot words left and
// right of every plane row, and C calibration blocks of R rows.

#include <cstdint>
#include <string>

#include "engine/DriverJobReason.h"
#include "engine/load/RipFileHeader.h"

struct DoubleSideSettings {
    int blockHeightMm = 0;  // H
    int sideExtendMm = 0;   // E
    int blockCount = 0;     // C
};

struct DoubleSideGeometry {
    int32_t planes = 0;        // P
    int32_t rows = 0;          // N
    int32_t bytesPerRow = 0;   // B
    int32_t xDpi = 0;
    int32_t yDpi = 0;
    int32_t bitsPerDot = 1;    // 1 or 2
    int64_t sideBytes = 0;     // SB
    int64_t newBytes = 0;      // B' = B + 2 SB
    int64_t newDots = 0;       // dots of one new plane row
    int64_t blockRows = 0;     // R
    int64_t blockCount = 0;    // C
    double totalWidthMm = 0;   // W
    double blockHeightMm = 0;  // H
    double sideWidthMm = 0;    // S, after rounding the strip up to whole words

    static DoubleSideGeometry From(const RipFileHeader& source, const DoubleSideSettings& settings);

    int64_t NewRowBytes() const { return planes * newBytes; }        // G
    int64_t SourceRowBytes() const { return int64_t{planes} * bytesPerRow; }  // t
    int64_t BlockBytes() const { return blockRows * NewRowBytes(); }
    int64_t OutputRows() const { return blockCount * blockRows + rows; }
    int64_t OutputBytes() const { return RipFileHeader::kSize + OutputRows() * NewRowBytes(); }

    // Why the files cannot be built with this layout; empty when they can.
    DriverJobReason Refusal() const;

    // The header of both output files.
    RipFileHeader OutputHeader(const RipFileHeader& source) const;

    // Millimetres to dots along x and to rows along y (whole ones, toward zero).
    int64_t DotsOf(double mm) const;
    int64_t RowsOf(double mm) const;
};
