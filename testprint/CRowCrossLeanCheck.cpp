/*
 * Prints one mark per head group of every channel, all at an even pitch across the page, in passes
 * 0 and 1, and labels them in pass 2. The constructor and DrawPassPattern use the same position
 * formula, which must stay equal or the row may end before the last mark.
 */
#include "testprint/CRowCrossLeanCheck.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CRowCrossLeanCheck::CRowCrossLeanCheck(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : LeanCheckBase(host, task, scale, startX, glyphs, Bars::None) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 3;
    m_nX0 = Scaled(300);
    m_nGap = Scaled(285);
    m_nUnit = Scaled(8);
    m_nOverlap = p.HeadHoleNo / 10;
    if (p.GroupNo == 4) task->m_nBytesPerRow = 800;
    if (p.GroupNo == 8) task->m_nBytesPerRow = 1200;
    // Larger layouts draw further: the job holds the last head's mark.
    const int lastX = m_nX0 + (m_nUnit + m_nGap) * (p.ColorNo * p.GroupNo - 1);
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, RowBytesToMark(lastX));
    FitLabels();
}

void CRowCrossLeanCheck::DrawPassPattern(int pass, int c) {
    const CGlobalParam& p = *m_pParam;
    for (int g = 0; g < p.GroupNo; ++g) {
        const int x = m_nX0 + (m_nUnit + m_nGap) * (c * p.GroupNo + g);
        if (pass == 0 || pass == 1) DrawMark(c, g, x);
        if (pass == 2) DrawMarkLabel(c, g, x, p.HeadHoleNo / 2 - m_nLabelGlyphH / 2);
    }
}

int CRowCrossLeanCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // The second mark starts a tenth of a head early: 512 nozzles and 4 groups feed 2048 - 51 =
    // 1997.
    if (pass == 0) return p.HeadHoleNo * p.GroupNo - m_nOverlap;
    return pass == 1 ? p.HeadHoleNo : 0;
}
