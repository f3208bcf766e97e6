#include "testprint/NozzleBlockLabel.h"

#include "config/CGlobalParam.h"
#include "testprint/CTestPrintBase.h"

int NozzleBlockLabel::Column(const CTestPrintBase& t, int first, int last, bool tens) {
    const int tensW = tens ? 8 * t.m_nDigitW : 0;
    const int width = tensW + 8 * t.m_nLabelGlyphW;
    const int from = CTestPrintBase::GlyphColumnAfter(first);
    // The end of the run's last whole byte (exclusive).
    const int end = (last + 1) >= 0 ? (last + 1) / 8 * 8 : -((-(last + 1) + 7) / 8 * 8);
    if (end - from >= width) return from + (end - from - width) / 16 * 8 + tensW;
    return from + tensW;
}

void NozzleBlockLabel::Place(CTestPrintBase& t, int c, int g, int first, int last, int nozzle,
                             int labelChannel, int number, int step) {
    if (labelChannel < 0) return;
    auto tens = t.LabelTensGlyph(labelChannel, number, step);
    const int x = Column(t, first, last, tens != nullptr);
    CDataTransfer& rows = t.Channel(c);
    auto glyph = t.ReadColourLabelGlyph(labelChannel, number, step);
    rows.CopyBlockToRows(g, x, nozzle, glyph.get(), t.m_nLabelGlyphW, t.m_nLabelGlyphH);
    if (tens)
        rows.CopyBlockToRows(g, x - 8 * t.m_nDigitW, nozzle, tens.get(), t.m_nDigitW,
                             t.m_nLabelGlyphH);
}

void NozzleBlockLabel::DrawStandardBlock(CTestPrintBase& t, int c, int g, int x, int d, int s,
                                         bool remainderDashes, int step) {
    CDataTransfer& rows = t.Channel(c);
    const int H = t.m_pParam->HeadHoleNo;
    const int full = 4 * (H / 4);
    const int dashed = remainderDashes ? H : full;
    for (int n = 0; n < dashed; ++n) {
        const int from = x + (3 - (n < full ? n % 4 : n - full)) * (d + s);
        rows.DrawHorizontalLine(g, n, from, from + d - 1);
    }
    const int block = x + 3 * s + 4 * d;
    for (int n = 0; n < H; ++n) rows.DrawHorizontalLine(g, n, block, block + 4 * d - 1);
    Place(t, c, g, block, block + 4 * d - 1, H / 2 - t.m_nLabelGlyphH / 2, c, g, step);
}
