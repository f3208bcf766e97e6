#include "testprint/CxWhiteLeanCheck.h"

#include "config/CGlobalParam.h"

CxWhiteLeanCheck::CxWhiteLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : LeanCheckBase(host, task, scale, startX, glyphs, Bars::Four) {
    m_nPassNum = 3;
    m_nBar = m_pParam->NewTestPicNotUse == 0 ? Scaled(8) : 0;
}

void CxWhiteLeanCheck::PreparePrint() {
    m_nX0 = Scaled(300);
    m_nGap = Scaled(285);
    m_nUnit = Scaled(8);
    m_nOverlap = m_pParam->HeadHoleNo / 10;
    FitLabels();
}

// The label sits at the end of the heads of one level; with fewer head
// groups than levels the whole head counts as one level.
int CxWhiteLeanCheck::LabelRow() const {
    const CGlobalParam& p = *m_pParam;
    const int b = p.GroupNo / (m_nMaxHeadLevel + 1);
    const int perLevel = b > 0 ? b : 1;
    return p.HeadHoleNo / perLevel - m_nLabelGlyphH / perLevel - 1;
}

void CxWhiteLeanCheck::DrawPassPattern(int pass, int c) {
    const int groups = m_pParam->GroupNo >= 2 ? 2 : 1;
    const int pitch = m_nUnit + m_nGap;
    for (int g = 0; g < groups; ++g) {
        const int x = m_nX0 + 2 * pitch * c + g * pitch;
        if (pass == 0 || pass == 1) DrawMark(c, g, x);
        if (pass == 2) DrawMarkLabel(c, g, x, LabelRow());
    }
}
