/*
 * Prints a 21-mark vernier for each of three reference colours, using two passes per colour. The
 * first pass of a pair draws the marks and their numbers; the second draws them again after the
 * step's feed, each mark one row further off than its neighbour. The mark whose halves line up
 * gives the feed error. PreparePrint must come first, since the mark positions and line counts
 * depend on it.
 */
#include "testprint/CKtStepTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/StepScaleNumber.h"

CKtStepTest::CKtStepTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const int p = PassItem();
    const int NG = m_pParam->HeadHoleNo * m_pParam->GroupNo;
    // Rounds to the nearest row: 1024 rows in 6 passes give 171.
    m_nStepRows = p > 0 ? static_cast<int>(static_cast<double>(NG) / p + 0.5) : 0;
    m_nPassNum = p > 0 ? 6 : 0;
}

void CKtStepTest::PreparePrint() {
    const int N = m_pParam->HeadHoleNo;
    m_nHalf = 10;
    m_nMarkLen = Scaled(80);
    m_nMarkGap = 100;
    m_nShift = Scaled(-5);
    // The lines of a mark span (m_nLines - 1) * m_nRowPitch rows, for example 84 with 128 nozzles
    // and 108 with 512; DrawScaleNumber takes the same span to stay clear of them.
    if (N == 128) {
        m_nRowPitch = 12, m_nLines = 8;
    } else if (N == 256 && m_pParam->GroupNo == 1) {
        m_nRowPitch = 15, m_nLines = 6;
    } else if (N == 256) {
        m_nRowPitch = 20, m_nLines = 10;
    } else if (N == 512) {
        m_nRowPitch = 12, m_nLines = 10;
    } else {
        m_nRowPitch = 10, m_nLines = 6;
    }
}

void CKtStepTest::DrawMarkRow(int c, int i, bool shifted) {
    CDataTransfer& rows = Channel(c);
    const int last = rows.GetLastRow();
    if (!shifted) {
        const int y0 = last - 20;
        const int x = MarkX(i);
        for (int k = 0; k < m_nLines; ++k) rows.DrawHorizontalLineRaw(y0 - k * m_nRowPitch, x, x + m_nMarkLen);
        DrawScaleNumber(c, i);
        return;
    }
    // One step before the first pass's lines, so that an exact feed brings mark 10 (i equal to
    // m_nHalf) level. Mark 0 lies ten rows to one side of that and mark 20 ten rows to the other.
    const int y0 = last - (m_nStepRows + 20);
    const int x = MarkX(i) + m_nMarkLen + m_nShift;
    for (int k = 0; k < m_nLines; ++k)
        rows.DrawHorizontalLineRaw(y0 - (k * m_nRowPitch + i - m_nHalf), x, x + m_nMarkLen);
}

void CKtStepTest::DrawScaleNumber(int c, int i) {
    const int G = m_pParam->GroupNo;
    const int L = m_nMaxHeadLevel;
    int row = (m_nLines + 2) * m_nRowPitch;
    // With 512 nozzles the starting row is 12 * 12 = 144, halved to 72 for two groups unless the
    // head level is 1.
    if ((G == 2 || G == 3) && L != 1) row /= G;
    if (G == 4 || G == 6) row /= 2;
    if (G != 1 && G != 2 && G != 3 && G != 4 && G != 6) return;
    // The scale counts outward from the middle: mark 0 reads 10, mark 10 reads 0 and mark 20 reads
    // 10 on the other side.
    auto glyph = i <= m_nHalf ? ReadDigitGlyph(true, m_nHalf - i) : ReadDigitGlyph(false, i - m_nHalf);
    const int x = MarkX(i) + m_nMarkLen - 4 * m_nNumberGlyphW;
    CDataTransfer& rows = Channel(c);
    // The number stands above every line of its mark: the shifted lines
    // reach n rows above the first pass's, and a feed off by as much as the
    // scale reads moves them as far again.
    const int limit = rows.GetLastRow() - 20 - (m_nLines - 1) * m_nRowPitch - 2 * m_nHalf;
    const int H = m_nNumberGlyphH;
    if (G == 2) {
        // Block row k takes band rows row + k G .. row + k G + G - 1.
        if (row + G * H > limit) row = std::max(limit - G * H, 0);
        rows.CopyBlockToAllHeads(x, row, glyph.get(), m_nNumberGlyphW, H);
    } else {
        const step_number::Place at = step_number::PlaceAbove(rows, H, limit, row);
        rows.MergeBlockToRows(at.group, x, at.nozzle, glyph.get(), m_nNumberGlyphW, H);
    }
}

void CKtStepTest::DrawPassPattern(int pass, int channel) {
    // Passes 0 and 1 belong to the first reference colour, 2 and 3 to the second, 4 and 5 to the
    // third.
    if (pass < 0 || pass > 5 || channel != Role(pass / 2)) return;
    for (int i = 0; i <= 2 * m_nHalf; ++i) DrawMarkRow(channel, i, pass % 2 == 1);
}

int CKtStepTest::GetPassStep(int pass) {
    const int NG = m_pParam->HeadHoleNo * m_pParam->GroupNo;
    // The two feeds of a pair add up to the full height, so the next colour starts clear of this
    // one: 171 + 853 = 1024.
    if (pass >= 0 && pass <= 5) return pass % 2 == 0 ? m_nStepRows : NG - m_nStepRows;
    return m_pParam->HeadHoleNo;
}

// The media step patterns are read on the three reference colours only.
bool CKtStepTest::PrintsChannel(int c) const { return HoldsRole(c, 3); }
