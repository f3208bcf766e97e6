#include "testprint/TiltLabels.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/transfer/CDataTransfer.h"
#include "testprint/CTestPrintBase.h"

namespace {

// Two labels `pitch` columns apart keep a byte between their boxes (a box
// starts at the byte that holds its first column).
bool HoldsApart(const glyph_layout::Band& b, int pitch) { return 8 * (b.labelW + 1) <= pitch; }

}  // namespace

void TiltLabels::Fit(const GlyphSet* own, int pitch) {
    m_pOwn = own;
    m_bNarrow = false;
    if (own == nullptr || !own->Loaded() || HoldsApart(own->Band(), pitch)) return;
    const std::string& path = own->LabelPath();
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    for (const glyph_layout::Band& b : glyph_layout::kBands) {
        if (b.labelW >= own->Band().labelW || !HoldsApart(b, pitch)) continue;
        // A set that cannot be read leaves the job's own labels.
        m_bNarrow = m_narrow.Load(folder, b.minDpi);
        return;
    }
}

const GlyphSet* TiltLabels::Glyphs() const {
    const GlyphSet* set = m_bNarrow ? &m_narrow : m_pOwn;
    return set != nullptr && set->Loaded() ? set : nullptr;
}

int TiltLabels::FreshNozzle(const CDataTransfer& band, int g, int rows, int freshRows) {
    if (g < 0 || g >= static_cast<int>(band.m_pHeads.size()) || rows <= 0) return -1;
    const std::vector<int>& at = band.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    const long to = band.m_nBandRows;
    const long from = to - freshRows;
    int best = -1;
    long bestOff = 0;
    for (std::size_t n = 0; n + static_cast<std::size_t>(rows) <= at.size(); ++n) {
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
    for (int k = 0; nozzle < 0 && k < static_cast<int>(band.m_pHeads.size()); ++k) {
        head = k;
        nozzle = FreshNozzle(band, k, b.labelH, freshRows);
    }
    if (nozzle < 0) {
        head = g;
        nozzle = fallbackNozzle;
    }
    t.DrawLabelFrom(*set, c, head, markX + (unit - 8 * b.labelW) / 2, nozzle, labelChannel, number);
}
