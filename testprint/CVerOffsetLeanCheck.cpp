#include "testprint/CVerOffsetLeanCheck.h"

#include "config/CGlobalParam.h"
#include "testprint/KtLeanCheck.h"
#include "testprint/PatternDrawers.h"

CVerOffsetLeanCheck::CVerOffsetLeanCheck(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 3;
    m_nMarkW = m_pParam->NewTestPicNotUse == 0 ? Scaled(8) : 0;
}

void CVerOffsetLeanCheck::PreparePrint() {
    m_nMargin = Scaled(300);
    m_nLineGap = Scaled(280);
    m_nUnit = Scaled(8);
    m_nQuarter = m_pParam->HeadHoleNo / 4;
}

void CVerOffsetLeanCheck::DrawChannelLabel(int c, int g, int x, int row) {
    PatternDrawers::DrawChannelLabel(*this, c, g, x, row);
}

void CVerOffsetLeanCheck::DrawPassPattern(int pass, int k) {
    const CGlobalParam& p = *m_pParam;
    const int x0 = LineX(k);
    const int x1 = x0 + m_nUnit + m_nLineGap;
    if (pass == 0 || pass == 1) {
        PatternDrawers::DrawTiltLine(*this, k, 0, x0, m_nMarkW, m_nUnit);
        if (p.GroupNo >= 2) PatternDrawers::DrawTiltLine(*this, k, 1, x1, m_nMarkW, m_nUnit);
        return;
    }
    if (pass != 2) return;
    const int row = p.HeadHoleNo / 2 - m_nLabelGlyphH / 2;
    const int shift = (m_nUnit - 8 * m_nLabelGlyphW) / 2;
    DrawChannelLabel(k, 0, x0 + shift, row);
    if (p.GroupNo > 1) DrawChannelLabel(k, 1, x1 + shift, row);
}

int CVerOffsetLeanCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return KtLeanCheck::StepOfPass(pass, p.HeadHoleNo, p.GroupNo, m_nQuarter);
}
