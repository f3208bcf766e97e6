/*
 * Draws the shared pattern pieces: nozzle-check blocks, labelled bars, staircases and tilt lines.
 * The functions keep no state; geometry comes from the arguments and the test print's parameters,
 * and the dots go into the channel's transfer object. Some address nozzles within one head group,
 * while the staircases use raw rows counted over all groups of the channel.
 */
#include "testprint/PatternDrawers.h"

#include "config/CGlobalParam.h"
#include "testprint/CTestPrintBase.h"

void PatternDrawers::DrawJetHoleBlock(CTestPrintBase& t, int c, int g, int X, int D, int S,
                                      bool remainderDashes) {
    CDataTransfer& rows = t.Channel(c);
    const int H = t.m_pParam->HeadHoleNo;
    const int full = 4 * (H / 4);
    const int dashed = remainderDashes ? H : full;
    for (int n = 0; n < dashed; ++n) {
        // Nozzles past the last full four start again at k = 0: with H = 10, nozzles 8 and 9 fall
        // in columns 3 and 2.
        const int k = n < full ? n % 4 : n - full;
        const int column = 3 - k;
        const int from = X + column * (D + S);
        rows.DrawHorizontalLine(g, n, from, from + D - 1);
    }
    const int block = X + 3 * S + 4 * D;
    for (int n = 0; n < H; ++n) rows.DrawHorizontalLine(g, n, block, X + 3 * S + 8 * D - 1);
    // The glyph is copied in whole bytes from the byte that holds its first
    // column; a label as wide as a narrow block would start in the byte of
    // the last dash column and cut those dashes short, which reads as weak
    // nozzles. It starts at the block's first whole byte then.
    int labelX = X + 3 * S + 6 * D - 4 * t.m_nLabelGlyphW;
    // With block = 50, D = 4 and a glyph two bytes wide, labelX is 50, whose byte starts at 48, so
    // the label moves to 56.
    if (labelX >= 0 && labelX / 8 * 8 < block) labelX = (block + 7) / 8 * 8;
    t.DrawLabel(c, g, labelX, H / 2 - t.m_nLabelGlyphH / 2, c, g);
}

void PatternDrawers::DrawNozzleBar(CTestPrintBase& t, int x, int firstNozzle, int lastNozzle,
                                   int c, int g, int labelChannel, int labelSuffix, int W) {
    const int G = t.m_pParam->GroupNo > 0 ? t.m_pParam->GroupNo : 1;
    // The range counts nozzles over all groups, so two groups turn 0 .. 255 into 0 .. 127 of this
    // head.
    const int first = firstNozzle / G;
    const int last = lastNozzle / G;
    for (int n = first; n <= last; ++n) t.Channel(c).DrawHorizontalLine(g, n, x, x + W);
    if (labelChannel < 0) return;
    t.DrawLabel(c, g, x + (W - 8 * t.m_nLabelGlyphW) / 2,
                first + (last - t.m_nLabelGlyphH - first) / 2, labelChannel, labelSuffix);
}

void PatternDrawers::DrawChannelLabel(CTestPrintBase& t, int c, int g, int x, int row) {
    t.DrawLabel(c, g, x, row, c, g);
}

void PatternDrawers::DrawExtraChannelMarks(CTestPrintBase& t, int c, int R, int P, int N, int E,
                                           int B) {
    const CGlobalParam& p = *t.m_pParam;
    // Other layouts and channels draw nothing; the test on N also guards the division by N below.
    if ((p.ColorNo != 5 && p.ColorNo != 7) || c != p.ColorNo - 1 || N <= 0) return;
    const int rows = p.HeadHoleNo * p.GroupNo;
    const int x0 = c * ((R - P) * N + E + B);
    CDataTransfer& band = t.Channel(c);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < rows / N; ++j) {
            // Row i + j * N belongs to step i, so neighbouring rows lie on neighbouring steps.
            // Rows left over when N does not divide the row count get no step, but the block below
            // still covers them.
            const int from = x0 + i * (R - P);
            band.DrawHorizontalLineRaw(i + j * N, from, from + R - 1);
        }
    for (int r = 0; r < rows; ++r)
        band.DrawHorizontalLineRaw(r, x0 + N * (R - P), x0 + N * (R - P) + B - 1);
}

void PatternDrawers::DrawStaircase(CTestPrintBase& t, int c, int X, int Sw, int Ss, int Bk) {
    const CGlobalParam& p = *t.m_pParam;
    const int rows = p.HeadHoleNo * p.GroupNo;
    constexpr int kSteps = 8;
    CDataTransfer& band = t.Channel(c);
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < rows / kSteps; ++j) {
            // With Sw = 20 and Ss = 4, row 10 is step 2 and covers X + 32 to X + 51. The last step
            // runs Ss columns into the block.
            const int from = X + i * (Sw - Ss);
            band.DrawHorizontalLineRaw(i + kSteps * j, from, from + Sw - 1);
        }
    for (int r = 0; r < rows; ++r)
        band.DrawHorizontalLineRaw(r, X + kSteps * (Sw - Ss), X + kSteps * (Sw - Ss) + Bk - 1);
}

void PatternDrawers::DrawTiltLine(CTestPrintBase& t, int c, int g, int x, int Mw, int Lt) {
    const int N = t.m_pParam->HeadHoleNo;
    CDataTransfer& rows = t.Channel(c);
    rows.DrawVerticalLine(g, x, 0, N - 1);
    // Each side gets a bar Mw wide near the line and one 2 Mw wide further out. Mw = 2 and Lt = 10
    // give x - 58 to x - 55, x - 8 to x - 7, x + 6 to x + 7 and x + 46 to x + 49.
    for (int i = 0; i < Mw; ++i) {
        const int left = x - 4 * Mw;
        rows.DrawVerticalLine(g, left + i, 0, N - 1);
        rows.DrawVerticalLine(g, left + 2 * i - 5 * Lt, 0, N - 1);
        rows.DrawVerticalLine(g, left + 2 * i - 5 * Lt + 1, 0, N - 1);
        const int right = x + 3 * Mw;
        rows.DrawVerticalLine(g, right + i, 0, N - 1);
        rows.DrawVerticalLine(g, right + 4 * Lt + 2 * i, 0, N - 1);
        rows.DrawVerticalLine(g, right + 4 * Lt + 2 * i + 1, 0, N - 1);
    }
}
