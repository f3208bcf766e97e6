/*
 * Prints the nozzle check as one labelled block per channel in each pass. The constructor fixes
 * the sizes and widens the task's row, DrawPassPattern puts the block's column into m_nBlockX, and
 * DrawJetHoleBlock reads it from there, so the column must be set before that call.
 */
#include "testprint/CxWhiteHeadJetHoleTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/NozzleBlockLabel.h"

CxWhiteHeadJetHoleTest::CxWhiteHeadJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                               int startX, const GlyphSet* glyphs)
    : JetHoleTestBase(host, task, scale, startX, glyphs, true) {
    const int N = m_pParam->GroupNo;
    m_nPassNum = N == 1 ? 1 : N == 3 ? 3 : 2;
    m_nDashLen = Scaled(80);
    m_nDashGap = Scaled(4);
    m_nBlockW = Scaled(320);
    m_nChannelGap = Scaled(120);
    // Every channel prints a block, the white heads too where they are not
    // counted as a column: the row holds them all.
    task->m_nBytesPerRow = RowBytesOf(std::max(ColumnCount(), m_pParam->ColorNo), 2);
}

void CxWhiteHeadJetHoleTest::DrawJetHoleBlock(int c, int k) {
    NozzleBlockLabel::DrawStandardBlock(*this, c, k, m_nBlockX, m_nDashLen, m_nDashGap, true,
                                        m_pParam->GroupNo);
}

void CxWhiteHeadJetHoleTest::DrawPassPattern(int pass, int channel) {
    // With GroupNo 3 the job has three passes: the third (pass 2) draws nothing and GetPassStep
    // gives it no feed.
    if (pass > 1) return;
    m_nBlockX = channel * BlockPitch();
    DrawJetHoleBlock(channel, pass);
}

int CxWhiteHeadJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return pass <= 1 ? p.HeadHoleNo * p.GroupNo + 40 : 0;
}
