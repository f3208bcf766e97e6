/*
 * Prints the quick bars through the base class's pair plan, for which this class supplies pass
 * count, sizes and feeds.
 */
#include "testprint/CxWhiteSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CxWhiteSmartTest::CxWhiteSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : QuickBarTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int G = p.GroupNo;
    // Both branches agree for GroupNo 1 to 4 (2, 4, 6 and 8 passes); above 4 the second stays at
    // 4.
    if (p.ColorNo == 5 || p.ColorNo == 7)
        m_nPassNum = 2 * G;
    else
        m_nPassNum = G == 1 ? 2 : G == 3 ? 6 : G == 4 ? 8 : 4;
    m_bSharedBar = true;
    task->m_bBoardGen3 = 0;
    task->m_nBytesPerRow = Scaled(p.ColorNo == 8 ? 750 : 700);
    PreparePrint();
}

void CxWhiteSmartTest::PreparePrint() {
    m_nBarW = Scaled(500);
    m_nBarGap = m_besideLabels.GapFor(*this, Scaled(80));
    m_nOverlap = m_pParam->HeadHoleNo / 5;
    m_nLabelCount = m_pParam->ColorNo;
}

void CxWhiteSmartTest::DrawPassPattern(int pass, int channel) {
    DrawPairPlan(pass, channel, 2, 0);
}

int CxWhiteSmartTest::GetPassStep(int pass) {
    const int T = Total();
    // No feed after an even pass up to 6, so the odd pass after it prints over the same rows.
    if (pass == 0 || pass == 2 || pass == 4 || pass == 6) return 0;
    if (pass == 1 || pass == 3 || pass == 5) return T + 40;
    return pass == 7 ? 40 : T;
}
