/*
 * Draws tilt lines for up to two head groups of a channel in passes 0 and 1, then labels them in
 * pass 2. PreparePrint has to run before any drawing, since it sets the sizes that place both
 * lines and labels.
 */
#include "testprint/CFourWhiteLeanCheck.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"

CFourWhiteLeanCheck::CFourWhiteLeanCheck(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 3;
    task->m_nBytesPerRow = Scaled(700);
}

void CFourWhiteLeanCheck::PreparePrint() {
    m_nMargin = Scaled(100);
    m_nLineGap = Scaled(180);
    m_nUnit = Scaled(8);
    m_nMarkW = m_pParam->NewTestPicNotUse == 0 ? Scaled(8) : 0;
    // The width passed is the distance between a channel's two lines, so the unit and the gap must
    // be set first.
    m_Labels.Fit(*this, m_pGlyphs, m_nUnit + m_nLineGap);
}

void CFourWhiteLeanCheck::DrawPassPattern(int pass, int k) {
    const CGlobalParam& p = *m_pParam;
    const int x0 = LineX(k);
    const int x1 = x0 + m_nUnit + m_nLineGap;
    const bool second = p.GroupNo >= 2;
    if (pass == 0 || pass == 1) {
        PatternDrawers::DrawTiltLine(*this, k, 0, x0, m_nMarkW, m_nUnit);
        if (second) PatternDrawers::DrawTiltLine(*this, k, 1, x1, m_nMarkW, m_nUnit);
        return;
    }
    if (pass != 2) return;
    // Centres the label on the head: 512 nozzles and a 16-row glyph start it at 248.
    const int row = p.HeadHoleNo / 2 - m_nLabelGlyphH / 2;
    const int fresh = GetPassStep(1);
    m_Labels.Draw(*this, k, 0, x0, m_nUnit, fresh, k, 0, row);
    if (second) m_Labels.Draw(*this, k, 1, x1, m_nUnit, fresh, k, 1, row);
}

int CFourWhiteLeanCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int H = p.HeadHoleNo;
    // Feeding a quarter head less than the full band makes the two passes overlap: two groups of
    // 512 feed 896 rows, not 1024.
    if (pass == 0) return p.GroupNo * H - H / 4;
    if (pass == 1) return H;
    return p.GroupNo * H;
}
