/*
 * Prints the nozzle check with one block per channel and one head group per pass. The constructor
 * sets the pass count, dash sizes and row width. DrawPassPattern works out the block's column and
 * leaves the drawing to NozzleBlockLabel, and GetPassStep gives the feed by head level and group
 * count.
 */
#include "testprint/CVerOffsetJetHoleTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/NozzleBlockLabel.h"

CVerOffsetJetHoleTest::CVerOffsetJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                             int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const int G = m_pParam->GroupNo;
    m_nPassNum = G == 2 || G == 4 ? G : G == 6 ? 6 : 2;
    m_nDashLen = Scaled(60);
    m_nDashGap = Scaled(2);
    m_nBlockW = Scaled(240);
    m_nBlockGap = Scaled(40);
    const int g = G * m_nColourNum;
    task->m_nBytesPerRow =
        (g * (m_nBlockW + 3 * m_nDashGap + 4 * m_nDashLen) + m_nBlockGap * (g - 1)) / 8 + 10;
}

void CVerOffsetJetHoleTest::DrawPassPattern(int pass, int k) {
    // A job with one group still has two passes; the second stays blank.
    if (pass < 0 || pass > 5 || pass >= m_pParam->GroupNo) return;
    m_nBlockX = k * BlockUnit();
    // Layouts without a feed between their passes print the head groups'
    // blocks on the same rows.
    const NozzleBlockLabel::Passes passes{pass, [this](int q, int) {
                                              // Keep these limits equal to the check above, so
                                              // that the label code sees the same passes as are
                                              // drawn.
                                              return q <= 5 && q < m_pParam->GroupNo ? q : -1;
                                          }};
    NozzleBlockLabel::DrawStandardBlock(*this, k, pass, m_nBlockX, m_nDashLen, m_nDashGap, false,
                                        2, &passes);
}

int CVerOffsetJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int H = p.HeadHoleNo;
    const int G = p.GroupNo;
    const int L = m_nMaxHeadLevel;
    // With 512 nozzles the near feed is 1064 rows and the far one 2088.
    const int near = 2 * H + 40;
    const int far = 4 * H + 40;
    if (L == 0 || L == 1) {
        if (G == 2) return pass == 0 ? near : 0;
        if (G == 4) return pass == 0 || pass == 2 ? near : pass == 1 ? far : 0;
    }
    if (L == 2 && G == 6) {
        if (pass == 0 || pass == 2 || pass == 4) return near;
        if (pass == 1 || pass == 3) return far;
    }
    return 0;
}
