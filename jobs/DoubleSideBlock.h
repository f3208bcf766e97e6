#pragma once

// One calibration block of the double-sided files: R new rows, empty except
// the registration marks set into the black plane (plane 3): a cross in the
// middle of each side strip and five horizontal lines across the picture.
// The side strips of the picture rows repeat the block's strips row by row.

#include <cstdint>
#include <vector>

#include "jobs/DoubleSideGeometry.h"

class DoubleSideBlock {
public:
    static constexpr double kLineMm = 0.4;
    static constexpr int kMarkPlane = 3;

    explicit DoubleSideBlock(const DoubleSideGeometry& geometry);

    // Draws the two crosses, then the five lines, into a zeroed block.
    void Draw();

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    // Row r of the block (all planes, G bytes).
    const uint8_t* Row(int64_t r) const { return m_bytes.data() + r * m_g.NewRowBytes(); }

    // A horizontal line at row y from dot x, len dots long, n rows thick;
    // drawn whole or not at all. True when drawn.
    bool DrawHorizontalLine(int64_t x, int64_t y, int64_t len, int64_t n);
    // A vertical line at dot x from row y, len rows long, n dots wide.
    bool DrawVerticalLine(int64_t x, int64_t y, int64_t len, int64_t n);
    // A cross of w dots by h rows centred on (x, y); the vertical bar only
    // when the horizontal one fits.
    void DrawCross(int64_t x, int64_t y, int64_t w, int64_t h);

    // Whether dot x of row y is set (test and check use).
    bool Dot(int64_t x, int64_t y) const;

private:
    void SetDot(int64_t x, int64_t y);

    DoubleSideGeometry m_g;
    std::vector<uint8_t> m_bytes;
};
