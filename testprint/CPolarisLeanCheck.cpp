/*
 * Prints one tilt mark per head, for at most four head groups, in two passes, and labels the marks
 * in a third. The constructor calls PreparePrint itself because the row width depends on the mark
 * positions, so the sizes are ready before the job's width is fixed.
 */
#include "testprint/CPolarisLeanCheck.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CPolarisLeanCheck::CPolarisLeanCheck(TestPrintHost* host, TaskItem* task, double scale,
                                     int startX, const GlyphSet* glyphs)
    : LeanCheckBase(host, task, scale, startX, glyphs, Bars::Four, true) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 3;
    if (p.ColorNo == 6)
        task->m_nBytesPerRow = p.GroupNo == 1 ? Scaled(400)
                               : p.GroupNo == 2 || p.GroupNo == 4 ? Scaled(500)
                                                                  : Scaled(700);
    if (p.ColorNo == 4)
        task->m_nBytesPerRow = p.GroupNo >= 1 && p.GroupNo <= 3 ? Scaled(400) : Scaled(500);
    m_nBar = p.NewTestPicNotUse == 0 ? Scaled(6) : 0;
    // Larger layouts draw further: the job holds the last channel's marks.
    CPolarisLeanCheck::PreparePrint();
    const int pitch = m_nUnit + m_nGap;
    // The x of DrawPassPattern for the last channel and group; both must change together. Two
    // groups and four channels give place 2 x 3 + 2 - 1 = 7, so 300 + 208 x 7 = 1756 if the sizes
    // stay unscaled.
    const int lastX = m_nX0 + pitch * (p.GroupNo * (p.ColorNo - 1) + std::min(p.GroupNo, 4) - 1);
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, RowBytesToMark(lastX));
}

void CPolarisLeanCheck::PreparePrint() {
    m_nX0 = Scaled(300);
    m_nGap = Scaled(200);
    m_nUnit = Scaled(8);
    m_nOverlap = m_pParam->HeadHoleNo / 10;
    FitLabels();
}

void CPolarisLeanCheck::DrawPassPattern(int pass, int c) {
    const CGlobalParam& p = *m_pParam;
    const int pitch = m_nUnit + m_nGap;
    for (int g = 0; g < std::min(p.GroupNo, 4); ++g) {
        // A channel takes GroupNo places even when only four are drawn: with five groups the fifth
        // place stays empty.
        const int x = m_nX0 + p.GroupNo * pitch * c + g * pitch;
        if (pass == 0 || pass == 1) DrawMark(c, g, x);
        if (pass == 2) DrawMarkLabel(c, g, x, p.HeadHoleNo / 2 - m_nLabelGlyphH / 2);
    }
}
