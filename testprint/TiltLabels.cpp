/*
 * Fit picks the glyph set once for the marks' pitch, and Draw then places one label a call with
 * it. Draw asks FreshNozzle for rows the last feed laid bare, first in the label's own head, then
 * in the channel's others. Before Fit, or when it found no set, Draw does nothing.
 */
#include "testprint/TiltLabels.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/transfer/CDataTransfer.h"
#include "testprint/CTestPrintBase.h"

void TiltLabels::Fit(const CTestPrintBase& t, const GlyphSet* own, int pitch) {
    m_bands = std::make_unique<GlyphBands>(own);
    m_pGlyphs = nullptr;
    // Each head's label shows its group; a white head's may take two digits.
    const bool tens = t.AnyLabelHasTens(t.m_pParam->GroupNo);
    // The widest set whose labels stand apart; the job's own where none does.
    const std::vector<const GlyphSet*>& sets = m_bands->Sets();
    // The first set that fits wins, so the widest choice rests on the order in which Sets lists
    // them.
    for (const GlyphSet* set : sets)
        if (glyph_layout::LabelPitch(set->Band(), tens) <= pitch) {
            m_pGlyphs = set;
            return;
        }
    m_pGlyphs = sets.empty() ? nullptr : sets.front();
}

const GlyphSet* TiltLabels::Glyphs() const { return m_pGlyphs; }

int TiltLabels::FreshNozzle(const CDataTransfer& band, int g, int rows, int freshRows) {
    if (g < 0 || g >= static_cast<int>(band.m_pHeads.size()) || rows <= 0) return -1;
    const std::vector<int>& at = band.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    const long to = band.m_nBandRows;
    const long from = to - freshRows;
    int best = -1;
    long bestOff = 0;
    for (std::size_t n = 0; n + static_cast<std::size_t>(rows) <= at.size(); ++n) {
        // Both start just outside the fresh rows, so the label's first row replaces them.
        long lo = to, hi = from - 1;
        bool inside = true;
        for (std::size_t i = n; i < n + static_cast<std::size_t>(rows) && inside; ++i) {
            const long r = at[i];
            inside = r >= from && r < to;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        if (!inside) continue;
        // Twice the distance of the label's middle from the rows' middle.
        const long off = std::labs(lo + hi - (from + to - 1));
        // On a tie the lower nozzle stays. With 100 band rows and 40 fresh ones, a label on rows
        // 70 to 89 sums to 159, as 60 + 99 does, and is off by 0.
        if (best < 0 || off < bestOff) {
            best = static_cast<int>(n);
            bestOff = off;
        }
    }
    return best;
}

void TiltLabels::Draw(CTestPrintBase& t, int c, int g, int markX, int unit, int freshRows,
                      int labelChannel, int number, int fallbackNozzle) const {
    const GlyphSet* set = Glyphs();
    if (set == nullptr) return;
    const glyph_layout::Band& b = set->Band();
    const CDataTransfer& band = t.Channel(c);
    int head = g;
    int nozzle = FreshNozzle(band, g, b.labelH, freshRows);
    // Runs only while no nozzle is found; trying g again here changes nothing.
    for (int k = 0; nozzle < 0 && k < static_cast<int>(band.m_pHeads.size()); ++k) {
        head = k;
        nozzle = FreshNozzle(band, k, b.labelH, freshRows);
    }
    if (nozzle < 0) {
        head = g;
        nozzle = fallbackNozzle;
    }
    // The label is 8 * labelW columns wide: in a unit of 100 with labelW 6 it starts 26 columns
    // in, and one wider than the unit starts left of markX.
    t.DrawLabelFrom(*set, c, head, markX + (unit - 8 * b.labelW) / 2, nozzle, labelChannel, number);
}
