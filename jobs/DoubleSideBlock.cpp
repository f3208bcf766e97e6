/*
 * Draws the marks of one block as bits in a byte vector whose size follows from the geometry. Draw
 * turns millimetres into dots and rows, the line methods check that a mark fits, and SetDot writes
 * without a check of its own, so new marks should go through the line methods. SetDot and Dot
 * compute the same address and mask and must change together.
 */
#include "jobs/DoubleSideBlock.h"

#include <algorithm>

DoubleSideBlock::DoubleSideBlock(const DoubleSideGeometry& geometry)
    : m_g(geometry), m_bytes(static_cast<size_t>(std::max<int64_t>(0, geometry.BlockBytes())), 0) {}

void DoubleSideBlock::Draw() {
    std::fill(m_bytes.begin(), m_bytes.end(), 0);
    const double s = m_g.sideWidthMm;
    const double w = m_g.totalWidthMm;
    const double h = m_g.blockHeightMm;
    // Half the smaller extent: a block 20 mm high with strips of 10 mm gets bars of 5 mm.
    const double bar = std::min(h, s) / 2;
    DrawCross(m_g.DotsOf(s / 2), m_g.RowsOf(h / 2), m_g.DotsOf(bar), m_g.RowsOf(bar));
    DrawCross(m_g.DotsOf(w - s / 2), m_g.RowsOf(h / 2), m_g.DotsOf(bar), m_g.RowsOf(bar));
    const int64_t thick = m_g.RowsOf(kLineMm);
    for (int k = 0; k < 5; ++k) {
        // For a height of 50 mm the lines lie at 2, 12, 22, 32 and 42 mm.
        DrawHorizontalLine(m_g.DotsOf(s), m_g.RowsOf(2 + k * h / 5), m_g.DotsOf(w - 2 * s), thick);
    }
}

bool DoubleSideBlock::DrawHorizontalLine(int64_t x, int64_t y, int64_t len, int64_t n) {
    // The thickness is centred on y: 6 rows cover y - 3 to y + 2.
    const int64_t top = y - n / 2;
    // Marks reaching outside the block on any side are left out.
    if (x < 0 || top < 0 || len < 0 || n < 0) return false;
    if (x + len > m_g.newDots || top + n > m_g.blockRows) return false;
    for (int64_t row = top; row < top + n; ++row) {
        for (int64_t dot = x; dot < x + len; ++dot) SetDot(dot, row);
    }
    return true;
}

bool DoubleSideBlock::DrawVerticalLine(int64_t x, int64_t y, int64_t len, int64_t n) {
    const int64_t left = x - n / 2;
    if (y < 0 || left < 0 || len < 0 || n < 0) return false;
    if (y + len > m_g.blockRows || left + n > m_g.newDots) return false;
    for (int64_t row = y; row < y + len; ++row) {
        for (int64_t dot = left; dot < left + n; ++dot) SetDot(dot, row);
    }
    return true;
}

void DoubleSideBlock::DrawCross(int64_t x, int64_t y, int64_t w, int64_t h) {
    if (!DrawHorizontalLine(x - w / 2, y, w, m_g.RowsOf(kLineMm))) return;
    DrawVerticalLine(x, y - h / 2, h, m_g.DotsOf(kLineMm));
}

void DoubleSideBlock::SetDot(int64_t x, int64_t y) {
    const int bits = m_g.bitsPerDot;
    const int64_t bit = x * bits;
    // Row, then plane, then byte. At 2 bits per dot, dot 5 starts at bit 10, which is byte 1 with
    // mask 0x30.
    const int64_t at = y * m_g.NewRowBytes() + kMarkPlane * m_g.newBytes + bit / 8;
    // All bits of the dot: the first dot sits in the most significant bits.
    const auto mask = static_cast<uint8_t>(((1u << bits) - 1) << (8 - bits - bit % 8));
    m_bytes[static_cast<size_t>(at)] |= mask;
}

bool DoubleSideBlock::Dot(int64_t x, int64_t y) const {
    const int bits = m_g.bitsPerDot;
    const int64_t bit = x * bits;
    const int64_t at = y * m_g.NewRowBytes() + kMarkPlane * m_g.newBytes + bit / 8;
    const auto mask = static_cast<uint8_t>(((1u << bits) - 1) << (8 - bits - bit % 8));
    return (m_bytes[static_cast<size_t>(at)] & mask) != 0;
}
