/*
 * Lays out dash blocks side by side, one per printing channel, and feeds past all the groups' rows
 * after a printed pass. The constructor sets the dash and gap sizes, then derives the task's row
 * width from BlockColumns. The drawing itself is left to the shared block drawer, which gets the
 * channel, the pass and the block's column.
 */
#include "testprint/CKtJetHoleTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"

CKtJetHoleTest::CKtJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                               const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const int G = m_pParam->GroupNo;
    m_nPassNum = G == 1 ? 1 : G == 3 ? 3 : G == 4 ? 4 : 2;
    m_nDashLen = Scaled(80);
    m_nBlockW = Scaled(320);
    m_nDashGap = Scaled(4);
    m_nColGap = Scaled(120);
    const int h = BlockColumns();
    // The sizes above must be set first. If Scaled left them unchanged, four blocks would need 4 x
    // 652 + 3 x 120 = 2968 columns, or 371 + 2 = 373 bytes; the added bytes cover what the
    // division drops.
    task->m_nBytesPerRow =
        (h * (m_nBlockW + 3 * m_nDashGap + 4 * m_nDashLen) + m_nColGap * (h - 1)) / 8 + 2;
}

int CKtJetHoleTest::BlockColumns() const {
    const CGlobalParam& p = *m_pParam;
    const bool white = p.WhiteColorNo > 0;
    const bool whiteInRow = white && p.WhiteHeadVerPos == 0;
    switch (p.ColorNo) {
        case 4:
            return 4;
        case 5:
            return whiteInRow ? 5 : 4;
        case 6:
            return 6;
        case 7:
            return whiteInRow ? 7 : 6;
        case 8:
            return p.WhiteColorNo == 0 || p.WhiteHeadVerPos != 0 ? m_nColourNum : 8;
        case 10:
            return whiteInRow ? 10 : 6;
        default:
            // A layout the pattern has no columns for gets one block per
            // channel rather than a width that cannot print.
            return p.ColorNo > 0 ? p.ColorNo : 1;
    }
}

// Two or more white heads get no blocks; one white head prints its own.
bool CKtJetHoleTest::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    if (c < 0 || c >= p.ColorNo) return false;
    // The whites are taken to be the last channels: with six channels and two whites, 0 to 3
    // print.
    return p.WhiteColorNo < 2 || c < p.ColorNo - p.WhiteColorNo;
}

void CKtJetHoleTest::DrawPassPattern(int pass, int channel) {
    if (pass > 1 || !PrintsChannel(channel)) return;
    PatternDrawers::DrawJetHoleBlock(*this, channel, pass, BlockX(channel), m_nDashLen,
                                     m_nDashGap, true);
}

int CKtJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return pass <= 1 ? p.HeadHoleNo * p.GroupNo + 40 : 0;
}
