#include "testprint/CEightColorLeanCheck.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CEightColorLeanCheck::CEightColorLeanCheck(TestPrintHost* host, TaskItem* task, double scale,
                                           int startX, const GlyphSet* glyphs)
    : LeanCheckBase(host, task, scale, startX, glyphs, Bars::Two) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 3;
    m_nX0 = Scaled(100);
    m_nGap = Scaled(150);
    m_nUnit = Scaled(8);
    m_nOverlap = p.HeadHoleNo / 4;
    m_nBar = p.NewTestPicNotUse == 0 ? Scaled(8) : 0;
    task->m_nBytesPerRow = (m_nX0 + p.GroupNo * p.ColorNo * (m_nGap + m_nUnit)) / 8 + 10;
    FitLabels();
}

// Each head of each level draws in the call of its own channel: its mark in
// passes 0 and 1, its label in pass 2.
void CEightColorLeanCheck::DrawPassPattern(int pass, int c) {
    if (pass < 0 || pass > 2) return;
    CGlobalParam& p = *m_pParam;
    for (int l = 0; l <= m_nMaxHeadLevel && l < kLevels; ++l)
        for (int h : m_HeadsByLevel[static_cast<std::size_t>(l)]) {
            if (h < 0 || h >= static_cast<int>(p.HeadArrayOrder.size())) continue;
            int colour = 0, group = 0;
            CGlobalParam::ParseIntPair(p.HeadArrayOrder[static_cast<std::size_t>(h)], colour, group);
            if (colour != c) continue;
            const int x = m_nX0 + (m_nUnit + m_nGap) * (colour * p.GroupNo + group);
            if (pass == 2) DrawMarkLabel(c, group, x, 0);
            else DrawMark(c, group, x);
        }
}

int CEightColorLeanCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    if (pass == 0) return p.GroupNo / (m_nMaxHeadLevel + 1) * p.HeadHoleNo - m_nOverlap;
    // The labels' pass lies one head's rows past the second marks.
    if (pass == 1) return p.HeadHoleNo;
    return 0;
}
