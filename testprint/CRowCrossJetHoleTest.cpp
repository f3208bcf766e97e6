#include "testprint/CRowCrossJetHoleTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/NozzleBlockLabel.h"

CRowCrossJetHoleTest::CRowCrossJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                           int startX, const GlyphSet* glyphs)
    : JetHoleTestBase(host, task, scale, startX, glyphs, true) {
    const CGlobalParam& p = *m_pParam;
    const int N = p.GroupNo;
    m_nPassNum = N == 1 || (N >= 3 && N <= 8) ? N : 2;
    const int b = Bits();
    m_nDashLen = b * Scaled(80);
    m_nDashGap = b * Scaled(4);
    m_nBlockW = b * Scaled(320);
    m_nChannelGap = b * Scaled(120);
    // A single white channel prints a block too, beside the colours.
    const int drawn = p.WhiteColorNo < 2 ? p.ColorNo : m_nColourNum;
    task->m_nBytesPerRow = RowBytesOf(std::max(ColumnCount(), drawn), 10);
}

void CRowCrossJetHoleTest::DrawJetHoleBlock(int c, int k) {
    // Pass k prints head group k: on head levels the feed is shorter than
    // the level apart, and the next pass's block lands over this one's.
    const NozzleBlockLabel::Passes passes{k, [this](int q, int ch) {
                                              return PrintsChannel(ch) ? q : -1;
                                          }};
    NozzleBlockLabel::DrawStandardBlock(*this, c, k, m_nBlockX, m_nDashLen, m_nDashGap, true, 2,
                                        &passes);
}

bool CRowCrossJetHoleTest::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    return !(m_pParam->WhiteColorNo >= 2 && c >= m_nColourNum);
}

void CRowCrossJetHoleTest::DrawPassPattern(int pass, int channel) {
    if (!PrintsChannel(channel)) return;
    m_nBlockX = channel * BlockPitch();
    DrawJetHoleBlock(channel, pass);
}

int CRowCrossJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return pass <= 6 ? p.HeadHoleNo * p.GroupNo / (m_nMaxHeadLevel + 1) + 40 : 0;
}
