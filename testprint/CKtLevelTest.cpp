/*
 * Draws lines across the row width in a single pass, each channel's set moved sideways by its own
 * shift, once PreparePrint has set the pitch.
 */
#include "testprint/CKtLevelTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKtLevelTest::CKtLevelTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 1;
}

void CKtLevelTest::PreparePrint() {
    m_nPitch = Scaled(400);
    m_nChannelShift = Scaled(20);
    m_nLineRows = m_pParam->HeadHoleNo / 3;
}

void CKtLevelTest::DrawPassPattern(int pass, int channel) {
    // A pitch of zero would leave x0 where it is, and the loop below would not end.
    if (pass != 0 || m_nPitch <= 0) return;
    const int Lr = m_nLineRows;
    // With one head group there is no group 1: the lines of group 0 alone.
    const bool twoGroups = m_pParam->GroupNo >= 2;
    CDataTransfer& rows = Channel(channel);
    for (int x0 = 0; x0 < m_pTask->m_nBytesPerRow * 8; x0 += m_nPitch) {
        const int x = x0 + channel * m_nChannelShift;
        // With 512 nozzles Lr is 170: group 1 takes rows 0 to 169 and group 0 rows 171 to 340.
        if (twoGroups) rows.DrawVerticalLine(1, x, 0, Lr - 1);
        rows.DrawVerticalLine(0, x, Lr + 1, 2 * Lr);
    }
}

int CKtLevelTest::GetPassStep(int) { return m_pParam->HeadHoleNo * m_pParam->GroupNo; }
