/*
 * Prints tilt lines in passes 0 and 1 and their labels in pass 2 at the same x positions, so a
 * label stands with the line it names. Those positions come from LineX, whose spacing PreparePrint
 * sets, so PreparePrint has to run before any drawing. It also sets the quarter of a head that
 * GetPassStep hands to KtLeanCheck.
 */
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
    m_Labels.Fit(*this, m_pGlyphs, m_nUnit + m_nLineGap);
}

void CVerOffsetLeanCheck::DrawPassPattern(int pass, int k) {
    const CGlobalParam& p = *m_pParam;
    const int x0 = LineX(k);
    // A channel owns two columns, one per group: unscaled, channel 1 has x0 = 2 * 288 + 300 = 876
    // and x1 = 1164, and channel 2 starts at 1452.
    const int x1 = x0 + m_nUnit + m_nLineGap;
    if (pass == 0 || pass == 1) {
        PatternDrawers::DrawTiltLine(*this, k, 0, x0, m_nMarkW, m_nUnit);
        if (p.GroupNo >= 2) PatternDrawers::DrawTiltLine(*this, k, 1, x1, m_nMarkW, m_nUnit);
        return;
    }
    if (pass != 2) return;
    const int row = p.HeadHoleNo / 2 - m_nLabelGlyphH / 2;
    const int fresh = GetPassStep(1);
    m_Labels.Draw(*this, k, 0, x0, m_nUnit, fresh, k, 0, row);
    if (p.GroupNo > 1) m_Labels.Draw(*this, k, 1, x1, m_nUnit, fresh, k, 1, row);
}

int CVerOffsetLeanCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return KtLeanCheck::StepOfPass(pass, p.HeadHoleNo, p.GroupNo, m_nQuarter);
}
