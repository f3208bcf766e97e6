/*
 * Prints a bar per colour channel in two passes, so that a wrong feed shows as a gap or an overlap
 * where the parts meet. The constructor works out the step and row width, PreparePrint the bar
 * sizes, and GetPassStep turns the step of one head into the feed for all groups.
 */
#include "testprint/CKtStepSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKtStepSmartTest::CKtStepSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const int p = PassItem();
    // Rounds to the nearest row: 512 nozzles in 3 passes give 171. Without a valid pass the step
    // and the pass count are both zero.
    m_nStep = p > 0 ? static_cast<int>(static_cast<double>(m_pParam->HeadHoleNo) / p + 0.5) : 0;
    task->m_nBytesPerRow = Scaled(1000);
    m_nPassNum = p > 0 ? 2 : 0;
}

void CKtStepSmartTest::PreparePrint() {
    m_nFirstX = Scaled(20);
    m_nBarLen = Scaled(500);
    m_nBarGap = Scaled(16);
    m_nHalfRows = m_pParam->HeadHoleNo / 2;
}

bool CKtStepSmartTest::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    return c >= 0 && c < p.ColorNo - p.WhiteColorNo;
}

void CKtStepSmartTest::DrawPassPattern(int pass, int c) {
    const CGlobalParam& p = *m_pParam;
    if (!PrintsChannel(c)) return;
    const int N = p.HeadHoleNo;
    const int Bl = m_nBarLen;
    const int x = c * (3 * Bl + m_nBarGap) + m_nFirstX;
    CDataTransfer& rows = Channel(c);
    if (pass == 0) {
        // With 512 nozzles and step 128 this covers rows 128 to 382. Moved by 128 they lie level
        // with 256 to 510, beside the second pass's short bar and against its wide one, which ends
        // at row 255.
        for (int n = N - m_nStep - m_nHalfRows; n <= N - m_nStep - 2; ++n)
            rows.DrawHorizontalLine(0, n, x, x + Bl);
    } else if (pass == 1) {
        for (int n = N - m_nHalfRows; n <= N - 1; ++n)
            rows.DrawHorizontalLine(0, n, x + m_nBarGap + Bl, x + m_nBarGap + 2 * Bl);
        for (int n = 0; n <= N - m_nHalfRows - 1; ++n)
            rows.DrawHorizontalLine(0, n, x, x + 2 * Bl + m_nBarGap);
    }
}

int CKtStepSmartTest::GetPassStep(int) {
    const int G = m_pParam->GroupNo;
    // With two groups and step 128 the feed is 256, or 128 at level 1 and 85 at level 2.
    if (m_nMaxHeadLevel == 1) return G * m_nStep / 2;
    if (m_nMaxHeadLevel == 2) return G * m_nStep / 3;
    return G * m_nStep;
}
