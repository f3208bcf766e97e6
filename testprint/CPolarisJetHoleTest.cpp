/*
 * Prints a nozzle check block for each channel, side by side, with the pass number choosing the
 * head group. The constructor sets the block sizes early because the row width is worked out from
 * them, and PreparePrint sets the same values again before printing.
 */
#include "testprint/CPolarisJetHoleTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"

CPolarisJetHoleTest::CPolarisJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : JetHoleTestBase(host, task, scale, startX, glyphs, false) {
    const CGlobalParam& p = *m_pParam;
    const int N = p.GroupNo;
    m_nPassNum = N == 1 ? 1 : N == 3 ? 3 : N == 4 ? 4 : 2;
    if (p.ColorNo == 6)
        task->m_nBytesPerRow = Scaled(950);
    else if (p.ColorNo == 4)
        task->m_nBytesPerRow = Scaled(650);
    // Other layouts keep the factory's width unless their blocks need more.
    SetSizes();
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, RowBytesOf(p.ColorNo, 2));
}

void CPolarisJetHoleTest::SetSizes() {
    m_nDashLen = Scaled(120);
    m_nDashGap = Scaled(8);
    m_nBlockW = Scaled(4 * 120);
    m_nChannelGap = Scaled(2 * 120);
    m_nBlockX = 0;
}

void CPolarisJetHoleTest::PreparePrint() { SetSizes(); }

void CPolarisJetHoleTest::DrawPassPattern(int pass, int channel) {
    if (pass > 3) return;
    // Set afresh on each call, because the channels share this one member for their position.
    m_nBlockX = channel * BlockPitch();
    PatternDrawers::DrawJetHoleBlock(*this, channel, pass, m_nBlockX, m_nDashLen, m_nDashGap,
                                     true);
}

int CPolarisJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // Moves each group's blocks clear of the last: 256 nozzles in two groups give 552. Pass 3 is
    // the last that can draw, so nothing is fed after it.
    return pass <= 2 ? p.HeadHoleNo * p.GroupNo + 40 : 0;
}
