/*
 * Draws the 2n + 1 reference marks from left to right as raw lines in the channel's band rows,
 * then puts a glyph at each: the tested channel's label at the middle one, a number at the others.
 */
#include "testprint/VernierReference.h"

#include "testprint/CTestPrintBase.h"
#include "testprint/VertVernierGlyphRows.h"

void vernier_reference::DrawReferenceMarks(CTestPrintBase& t, const VertVernierGeometry& g, int c,
                                           int testedChannel, int labelRow) {
    if (c < 0 || c >= static_cast<int>(t.m_pTransfers.size())) return;
    CDataTransfer& band = t.Channel(c);
    const int R = band.m_nBandRows;
    const VertVernierGlyphRows at = PlaceVertVernierGlyphs(t, g, c, testedChannel, labelRow);
    for (int i = 0; i <= 2 * g.n; ++i) {
        const int x = g.ReferenceX(i);
        for (int j = 0; j < g.lines; ++j)
            band.DrawHorizontalLineRaw(g.ReferenceRow(R, j), x, x + g.Lm);
        // The middle of the overlap with the tested mark: with Lm 100 and Bv 20, column x + 90.
        const int centre = x + g.Lm - g.Bv / 2;
        if (i == g.n) {
            // The numbers beside it reach into its bytes: both keep their dots.
            t.MergeLabel(c, 0, centre - 4 * t.m_nLabelGlyphW, at.label, testedChannel, 0);
            continue;
        }
        // Counts outward from the middle: with n 10, mark 0 gets 10 and marks 9 and 11 both get 1,
        // told apart by the flag.
        auto digit = t.ReadDigitGlyph(i < g.n, i < g.n ? g.n - i : i - g.n);
        band.MergeBlockToRows(0, centre - 4 * t.m_nNumberGlyphW, at.numbers, digit.get(),
                             t.m_nNumberGlyphW, t.m_nNumberGlyphH);
    }
}
