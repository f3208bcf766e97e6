/*
 * Prints two crosses per pass and reference colour, the second placed to meet the first cross of
 * the pass before after one centimetre of feed. The constructor does all the sizing, so no
 * PreparePrint is needed here. Row width, start columns and crosses share the same lengths and
 * have to change together.
 */
#include "testprint/CKtStepWholeFlat.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKtStepWholeFlat::CKtStepWholeFlat(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    PassItem();  // a PASS index outside the list refuses the print
    // Dots per inch over 2.54: 720 gives 283 rows, halved to 141 for heads under 512 nozzles.
    m_nRowsPerCm = static_cast<int>(task->m_nPrintYDpi / 2.54);
    if (p.HeadHoleNo < 512) m_nRowsPerCm /= 2;
    m_nRowsPerCm = std::max(m_nRowsPerCm, 0);
    m_nCrossLen = Scaled(300);
    m_nFirstX = Scaled(100);
    m_nOverlap = Scaled(30);
    task->m_nBytesPerRow = (6 * m_nCrossLen + 2 * m_nFirstX - 3 * m_nOverlap) / 8 + 20;
    // One pass for every 10 units of length beyond 72, plus one: 2500 gives 242 + 1 = 243. Lengths
    // far below 72 end at zero.
    m_nPassNum = std::max(1 - static_cast<int>((p.MaxVerticalLength - 72) / -10.0), 0);
}

int CKtStepWholeFlat::StartColumn(int c) const {
    const int Cl = m_nCrossLen, X1 = m_nFirstX, Co = m_nOverlap;
    if (c == Role(0)) return X1;
    // At scale 1 the three colours start at columns 100, 770 and 1440.
    if (c == Role(1)) return 2 * Cl + X1 + Scaled(100) - Co;
    if (c == Role(2)) return 2 * (2 * Cl + X1 - Co) + Scaled(100);
    return -1;
}

void CKtStepWholeFlat::DrawCross(int c, int x0, int x1, int y, int upright) {
    CDataTransfer& rows = Channel(c);
    rows.DrawVerticalLineRaw(upright, y - 40, y + 40);
    for (int dy : {0, -20, 20, -40, 40}) rows.DrawHorizontalLineRaw(y + dy, x0, x1);
}

void CKtStepWholeFlat::DrawPassPattern(int k, int c) {
    const int x = StartColumn(c);
    if (x < 0) return;
    const int last = Channel(c).GetLastRow();
    const int Cl = m_nCrossLen, Co = m_nOverlap;
    // The last pass has no successor to meet its first cross, and pass 0 has no earlier cross to
    // meet, so each draws only one of the two.
    if (k < m_nPassNum - 1) {
        DrawCross(c, x, x + Cl, last - 80, x);
        DrawNumber(c, 0, k, x - 2 * 8 - 50, 40, false);
    }
    if (k >= 1) DrawCross(c, x + Cl - Co, x + 2 * Cl - Co, last - 80 - m_nRowsPerCm, x + 2 * Cl - Co);
}

int CKtStepWholeFlat::GetPassStep(int) { return m_nRowsPerCm; }

// The media step patterns are read on the three reference colours only.
bool CKtStepWholeFlat::PrintsChannel(int c) const { return HoldsRole(c, 3); }
