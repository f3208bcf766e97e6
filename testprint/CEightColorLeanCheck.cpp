#include "testprint/CEightColorLeanCheck.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CEightColorLeanCheck::CEightColorLeanCheck(TestPrintHost* host, TaskItem* task, double scale,
                                           int startX, const GlyphSet* glyphs)
    : LeanCheckBase(host, task, scale, startX, glyphs, Bars::Two) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 2;
    m_nX0 = Scaled(100);
    m_nGap = Scaled(150);
    m_nUnit = Scaled(8);
    m_nOverlap = p.HeadHoleNo / 4;
    m_nBar = p.NewTestPicNotUse == 0 ? Scaled(8) : 0;
    task->m_nBytesPerRow = (m_nX0 + p.GroupNo * p.ColorNo * (m_nGap + m_nUnit)) / 8 + 10;
}

// Each head of each level draws in the call of its own channel.
void CEightColorLeanCheck::DrawPassPattern(int pass, int c) {
    if (pass != 0 && pass != 1) return;
    CGlobalParam& p = *m_pParam;
    for (int l = 0; l <= m_nMaxHeadLevel && l < kLevels; ++l)
        for (int h : m_HeadsByLevel[static_cast<std::size_t>(l)]) {
            if (h < 0 || h >= static_cast<int>(p.HeadArrayOrder.size())) continue;
            int colour = 0, group = 0;
            CGlobalParam::ParseIntPair(p.HeadArrayOrder[static_cast<std::size_t>(h)], colour, group);
            if (colour != c) continue;
            const int x = m_nX0 + (m_nUnit + m_nGap) * (colour * p.GroupNo + group);
            DrawMark(c, group, x);
            if (pass == 1) DrawMarkLabel(c, group, x, 0);
        }
}

int CEightColorLeanCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    if (pass != 0) return 0;
    return p.GroupNo / (m_nMaxHeadLevel + 1) * p.HeadHoleNo - m_nOverlap;
}
