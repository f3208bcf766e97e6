/*
 * Prints a feed check in two passes per colour channel. Pass 0 fills the left block a step ahead
 * of the head's last rows; pass 1 fills the right block on those last rows and lays a bar across
 * both on the rows before them. The constructor derives the step and columns that both passes and
 * GetPassStep rely on.
 */
#include "testprint/CEightColorStepSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CEightColorStepSmartTest::CEightColorStepSmartTest(TestPrintHost* host, TaskItem* task,
                                                   double scale, int startX,
                                                   const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int e = PassItem();
    // Without a positive PassItem() there are no passes, and the step stays 0 instead of dividing
    // by it. Otherwise the step is rounded: 512 nozzles over 3 give 171.
    m_nPassNum = e > 0 ? 2 : 0;
    m_nStep = e > 0 ? static_cast<int>(static_cast<double>(p.HeadHoleNo) / e + 0.5) : 0;
    m_nLeft = Scaled(20);
    m_nBlock = Scaled(400);
    m_nBlockGap = Scaled(16);
    m_nChannelGap = Scaled(100);
    const int K = p.ColorNo - p.WhiteColorNo;
    task->m_nBytesPerRow = ((K - 1) * m_nChannelGap + K * (m_nBlockGap + 2 * m_nBlock)) / 8 + 10;
}

void CEightColorStepSmartTest::DrawPassPattern(int pass, int c) {
    const CGlobalParam& p = *m_pParam;
    if (c >= p.ColorNo - p.WhiteColorNo) return;
    const int H = p.HeadHoleNo;
    const int half = H / 2;
    const int B = m_nBlock;
    const int x = m_nLeft + c * (m_nBlockGap + 2 * B + m_nChannelGap);
    CDataTransfer& band = Channel(c);
    if (pass == 0)
        for (int n = H - m_nStep - half; n <= H - m_nStep - 2; ++n)
            band.DrawHorizontalLine(0, n, x, x + B);
    if (pass == 1) {
        for (int n = H - half; n <= H - 1; ++n)
            band.DrawHorizontalLine(0, n, x + m_nBlockGap + B, x + m_nBlockGap + 2 * B);
        for (int n = 0; n <= H - half - 1; ++n)
            band.DrawHorizontalLine(0, n, x, x + m_nBlockGap + 2 * B);
    }
}

int CEightColorStepSmartTest::GetPassStep(int) {
    const int feed = m_pParam->GroupNo * m_nStep;
    // The feed is shared among the levels, highest level plus one: four groups and a step of 128
    // feed 512 rows on one level, 256 on two.
    switch (m_nMaxHeadLevel) {
        case 1: return feed / 2;
        case 2: return feed / 3;
        case 3: return feed / 4;
        default: return feed;
    }
}

// The quick step bars are the colour channels'; the whites stay blank.
bool CEightColorStepSmartTest::PrintsChannel(int c) const {
    return c >= 0 && c < m_pParam->ColorNo - m_pParam->WhiteColorNo;
}
