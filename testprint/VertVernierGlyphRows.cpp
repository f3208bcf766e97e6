#include "testprint/VertVernierGlyphRows.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "testprint/CTestPrintBase.h"
#include "testprint/VernierReference.h"

namespace {

// Band rows counted back from the band's end (where every channel's band
// ends on the media), first <= last.
struct Span {
    int first = 0, last = -1;
    bool Valid() const { return first <= last; }
};

class GlyphRows {
public:
    GlyphRows(CTestPrintBase& t, const VertVernierGeometry& g, int c)
        : m_band(t.Channel(c)), m_passes(std::max(t.m_nPassNum, 1)),
          m_feed(t.GetPassStep(0)) {
        const int R = m_band.m_nBandRows;
        // The reference marks and the tested channel's, n rows up or down.
        m_marks = {g.ReferenceRow(R, g.lines - 1) - g.n - R, g.ReferenceRow(R, 0) + g.n - R};
    }

    // The rows nozzles first .. first + h - 1 of head group 0 cover; none
    // when one of them is not a nozzle of the head or lies off the band.
    Span Of(int first, int h) const {
        if (m_band.m_pHeads.empty() || first < 0) return {};
        const std::vector<int>& rows = m_band.m_pHeads.front().m_pNozzleRow;
        if (first + h > static_cast<int>(rows.size())) return {};
        Span s{m_band.m_nBandRows, -m_band.m_nBandRows};
        for (int n = first; n < first + h; ++n) {
            const int r = rows[static_cast<std::size_t>(n)];
            if (r < 0 || r >= m_band.m_nBandRows) return {};
            s.first = std::min(s.first, r - m_band.m_nBandRows);
            s.last = std::max(s.last, r - m_band.m_nBandRows);
        }
        return s;
    }

    // Whether the rows s of a glyph keep clear of the marks and of the
    // glyphs `taken` of its own pass and, a feed apart, of every other pass
    // (and of its own twins there). A feed counted in pulses may land a row
    // off per pass.
    bool Clear(Span s, const std::vector<Span>& taken) const {
        if (!s.Valid()) return false;
        for (int k = 1 - m_passes; k < m_passes; ++k) {
            const int shift = k * m_feed;
            const int margin = 1 + std::abs(k);
            const auto meets = [&](Span o) {
                return s.first <= o.last + shift + margin && o.first + shift <= s.last + margin;
            };
            if (meets(m_marks)) return false;
            for (Span o : taken)
                if (meets(o)) return false;
            if (k != 0 && meets(s)) return false;
        }
        return true;
    }

    // The nozzle nearest `from` whose h rows are clear of `taken` (the
    // nozzle `from` itself when it is); `from` when none is.
    int Nearest(int from, int h, const std::vector<Span>& taken) const {
        const int H = m_band.m_pHeads.empty()
                          ? 0
                          : static_cast<int>(m_band.m_pHeads.front().m_pNozzleRow.size());
        for (int d = 0; d < H; ++d)
            for (int n : {from + d, from - d})
                if (Clear(Of(n, h), taken)) return n;
        return from;
    }

private:
    CDataTransfer& m_band;
    int m_passes;
    int m_feed;
    Span m_marks;
};

// The whole bytes of a glyph's box, w bytes wide, centred on a column: a
// copy starts at the byte that holds its first column (the channel's draw
// shift included); `before` bytes more stand before it (a label's tens
// digit).
struct ByteBox {
    int first = 0, bytes = 0;
    bool Meets(ByteBox o) const { return first < o.first + o.bytes && o.first < first + bytes; }
};

ByteBox BoxAt(int shift, int centre, int w, int before = 0) {
    const int bit = centre - 4 * w + shift;
    const int first = bit >= 0 ? bit / 8 : (bit - 7) / 8;
    return {first - before, w + before};
}

}  // namespace

VertVernierGlyphRows PlaceVertVernierGlyphs(CTestPrintBase& t, const VertVernierGeometry& g, int c,
                                            int testedChannel, int wanted) {
    const int lw = t.m_nLabelGlyphW, lh = t.m_nLabelGlyphH;
    const int dw = t.m_nNumberGlyphW, dh = t.m_nNumberGlyphH;
    const auto centre = [&g](int i) { return g.ReferenceX(i) + g.Lm - g.Bv / 2; };
    // The label between +1 and -1, where its box (with a tens digit before
    // it) clears theirs.
    const int shift = t.DrawShiftBits();
    const ByteBox label =
        BoxAt(shift, centre(g.n), lw, t.LabelHasTens(testedChannel, 0) ? t.m_nDigitW : 0);
    const bool besideNumbers = g.n < 1 || (!label.Meets(BoxAt(shift, centre(g.n - 1), dw)) &&
                                           !label.Meets(BoxAt(shift, centre(g.n + 1), dw)));
    const GlyphRows rows(t, g, c);
    if (besideNumbers) {
        const int n = rows.Nearest(wanted, std::max(lh, dh), {});
        return {n, n};
    }
    VertVernierGlyphRows at;
    at.numbers = rows.Nearest(wanted, dh, {});
    // Its own row: right after the numbers' where that is clear.
    at.label = rows.Nearest(at.numbers + dh, lh, {rows.Of(at.numbers, dh)});
    return at;
}
