#pragma once

// Where a head tilt check's labels stand in the band of the label pass: the
// rows that pass lays past the marks of the pass before are the band's last
// `fresh` rows (the feed between them).

#include <set>

#include "TestPrintFixture.h"

// The dots that lie before the band's last `fresh` rows: on the media they
// land on the marks of the pass before.
inline int DotsOverTheMarks(CDataTransfer& t, const std::set<Dot>& dots, int fresh) {
    int over = 0;
    for (const auto& [g, n, x] : dots) {
        (void)x;
        const int r = t.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow[static_cast<std::size_t>(n)];
        if (r < t.m_nBandRows - fresh) ++over;
    }
    return over;
}

// The first nozzle from which the glyph (w bytes x h rows) placed upright
// in group g at column x gives exactly `dots`; -1 when no nozzle does.
inline int GlyphNozzle(const std::set<Dot>& dots, int g, int x, const unsigned char* glyph, int w,
                       int h, int nozzles) {
    for (int n = 0; n + h <= nozzles; ++n)
        if (UprightGlyphDots(g, x, n, glyph, w, h) == dots) return n;
    return -1;
}
