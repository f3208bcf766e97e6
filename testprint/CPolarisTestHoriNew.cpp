/*
 * Prints a horizontal alignment vernier in four passes: the tested scale's ticks drift against the
 * reference scale's, and the pair that lines up shows the offset. The constructor fixes spacing,
 * colour entries and row width. DrawPassPattern sets the nozzle range and slice shift of a pass,
 * then calls the row methods, which set m_nX0 for each column before a scale method draws there.
 * These members are shared state: a scale lands wherever the last caller left them.
 */
#include "testprint/CPolarisTestHoriNew.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CPolarisTestHoriNew::CPolarisTestHoriNew(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : BracketVernierTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 4;
    m_nHalfTicks = 10;
    m_nTickPitch = Scaled(130);
    m_nShift = m_nVernierUnit;
    m_nMargin = Scaled(40);
    m_nScaleGap = Scaled(240);
    // A scale is 20 tick intervals wide: with a pitch of 130 and a gap of 240 the next column
    // starts 2840 dots on.
    m_nSpacing = 2 * m_nHalfTicks * m_nTickPitch + m_nScaleGap;
    m_nRefFirst = 0;
    m_nRefLast = p.HeadHoleNo - kReserve - 1;
    const bool wb = WhiteBeside();
    const int half = m_nColourNum / 2;
    switch (p.ColorNo) {
        case 4: m_nEntries = 4; SetBlock(0, "K,0 C,0 M,0 Y,0"); break;
        // White stands last in the string and is counted only when WhiteBeside() holds; the count
        // sizes the row below.
        case 5: m_nEntries = wb ? 3 : 2; SetBlock(0, "K,0 C,0 W,0"); break;
        case 6: m_nEntries = 6; SetBlock(0, "K,0 C,0 M,0 Y,0 LC,0 LM,0"); break;
        case 7: m_nEntries = wb ? 4 : 3; SetBlock(0, "K,0 C,0 LC,0 W,0"); break;
        case 8: m_nEntries = wb ? 4 : half; SetBlock(0, "K,0 C,0 LC,0 W1,0"); break;
        case 10: m_nEntries = wb ? 5 : half; SetBlock(0, "K,0 C,0 LC,0 W1,0 W3,0"); break;
        default: m_nEntries = 0; break;
    }
    // At least one scale is counted, or the gap term would go negative: pitch 130, margin 40 and
    // gap 240 give 1402 bytes for four entries but -18 for none.
    const int E = m_nEntries > 0 ? m_nEntries : 1;
    task->m_nBytesPerRow =
        ((E * m_nHalfTicks * m_nTickPitch + m_nMargin) * 2 + (E - 1) * m_nScaleGap) / 8 + 2;
}

// Group 0 takes the highest slice. With 512 nozzles and 4 groups a slice is 482 / 4 = 120 nozzles:
// group 0 has 360 to 479, group 3 has 0 to 119, and the shift moves all of them up by 30.
int CPolarisTestHoriNew::SliceFirst(int j) const {
    const CGlobalParam& p = *m_pParam;
    const int G = p.GroupNo > 0 ? p.GroupNo : 1;
    const int u = (p.HeadHoleNo - kReserve) / G;
    return (G - 1 - j) * u + m_nSliceShift;
}

int CPolarisTestHoriNew::SliceLast(int j) const {
    const CGlobalParam& p = *m_pParam;
    const int G = p.GroupNo > 0 ? p.GroupNo : 1;
    const int u = (p.HeadHoleNo - kReserve) / G;
    return (G - j) * u - 1 + m_nSliceShift;
}

void CPolarisTestHoriNew::DrawReferenceScale(int c, int g, bool digits) {
    if (c < 0 || c >= static_cast<int>(m_pTransfers.size())) return;
    CDataTransfer& rows = Channel(c);
    const int H = m_nHalfTicks;
    NoteScale(true, c, g, m_nX0, m_nRefFirst, m_nRefLast);
    // Numbers wider than the tick pitch take the smaller digits.
    const GlyphScope numbers(*this, NumbersFor(m_nTickPitch));
    // The numbers run 10 down to 0 at the centre tick and back up to 10, with the flag telling the
    // two sides apart.
    for (int i = 0; i <= 2 * H; ++i) {
        const int x = m_nX0 + i * m_nTickPitch;
        for (int k = 0; k < 3; ++k) rows.DrawVerticalLine(g, x + k, m_nRefFirst, m_nRefLast);
        if (!digits) continue;
        // On the nozzle after the ticks' last, not on it.
        auto digit = ReadDigitGlyph(i <= H, i <= H ? H - i : i - H);
        rows.MergeBlockToRows(g, x - 4 * m_nNumberGlyphW, m_nRefLast + 1, digit.get(),
                             m_nNumberGlyphW, m_nNumberGlyphH);
    }
}

void CPolarisTestHoriNew::DrawTestScale(int c) {
    if (c < 0 || c >= static_cast<int>(m_pTransfers.size())) return;
    CDataTransfer& rows = Channel(c);
    const int H = m_nHalfTicks, G = m_pParam->GroupNo;
    for (int j = 0; j < G; ++j) NoteScale(false, c, j, m_nX0, SliceFirst(j), SliceLast(j));
    for (int i = 0; i <= 2 * H; ++i) {
        // The drift is zero at the centre and opposite at the ends: pitch 130 and shift 2 put tick
        // 0 at 20 dots right of its reference and tick 20 at 20 dots left.
        const int x = m_nX0 + i * m_nTickPitch + (H - i) * m_nShift;
        for (int j = 0; j < G; ++j)
            for (int k = 0; k < 3; ++k) rows.DrawVerticalLine(j, x + k, SliceFirst(j), SliceLast(j));
    }
    // The label stands among the slice's ticks, between tick H - 1 and the
    // centre tick: a label wider than the room there takes a smaller glyph.
    const int centre = m_nX0 + H * m_nTickPitch;
    // The right edge of tick H - 1, three columns wide. A negative shift moves the tested tick
    // left, so the reference tick then sets the edge.
    const int left = m_nX0 + (H - 1) * m_nTickPitch + std::max(m_nShift, 0) + 3;
    const GlyphScope label(*this, LabelBetween(left, centre, Scaled(10)));
    for (int j = 0; j < G; ++j)
        DrawLabel(c, j, centre - Scaled(10) - 8 * m_nLabelGlyphW,
                  (SliceFirst(j) + SliceLast(j)) / 2 - m_nLabelGlyphH / 2, c, j);
}

void CPolarisTestHoriNew::DrawReferenceRow(int block, bool digits, int c) {
    const auto entries = DrawnEntries(block);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first < 0) continue;
        // The position follows the index even past skipped entries, which keeps reference and
        // tested scales in the same column.
        m_nX0 = m_nMargin + static_cast<int>(i) * m_nSpacing;
        DrawReferenceScale(c, 0, digits);
    }
}

void CPolarisTestHoriNew::DrawTestRow(int block) {
    const auto entries = DrawnEntries(block);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first < 0) continue;
        m_nX0 = m_nMargin + static_cast<int>(i) * m_nSpacing;
        DrawTestScale(entries[i].first);
    }
}

void CPolarisTestHoriNew::DrawShiftedTestRow(int block) {
    // The shift stays set after this call; pass 0 puts it back to 0.
    m_nSliceShift = kReserve;
    DrawTestRow(block);
}

void CPolarisTestHoriNew::DrawPassPattern(int pass, int) {
    const int N = m_pParam->HeadHoleNo;
    switch (pass) {
        case 0:
            m_nRefFirst = 0;
            // The reserve stays free above the ticks, since the digits start on the nozzle after
            // the last one. Pass 2 runs the ticks to the last nozzle and so leaves the digits out.
            m_nRefLast = N - kReserve - 1;
            m_nSliceShift = 0;
            DrawReferenceRow(0, true, 0);
            DrawTestRow(0);
            break;
        case 2:
            m_nRefFirst = kReserve;
            m_nRefLast = N - 1;
            DrawReferenceRow(0, false, 0);
            break;
        case 3:
            DrawShiftedTestRow(0);
            break;
        default:
            break;
    }
}

int CPolarisTestHoriNew::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // Pass 1 draws nothing and only carries the feed, which separates pass 0 from the second half
    // in passes 2 and 3.
    return pass == 1 ? p.HeadHoleNo * p.GroupNo : 0;
}
