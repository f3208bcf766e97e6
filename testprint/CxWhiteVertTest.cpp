/*
 * Prints the vertical alignment in one or two passes: the ladder, then each channel's staircase
 * and block. Both passes read their sizes from m_Ladder, which PreparePrint must have filled
 * before the first is drawn.
 */
#include "testprint/CxWhiteVertTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CRowCrossVertTest.h"
#include "testprint/VertLadder.h"

CxWhiteVertTest::CxWhiteVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = p.GroupNo == 1 ? 1 : 2;
    switch (p.ColorNo) {
        case 5: case 7: task->m_nBytesPerRow = Scaled(1300); break;
        case 6: task->m_nBytesPerRow = Scaled(1250); break;
        case 8: task->m_nBytesPerRow = Scaled(1350); break;
        default: break;
    }
    // This also halves a width the switch left alone; 1350 bytes become 675, and only the ladder
    // pass prints.
    if (p.GroupNo == 1) task->m_nBytesPerRow /= 2;
}

void CxWhiteVertTest::PreparePrint() {
    m_Ladder = vert_ladder::kXWhite.Scaled(m_dScale, m_pParam->HeadHoleNo);
}

void CxWhiteVertTest::DrawPassPattern(int pass, int c) {
    if (pass == 0) VertLadder::TwoRowLadder(*this, m_Ladder, c, false);
    if (pass == 1) CRowCrossVertTest::DrawStaircaseAndBlock(*this, m_Ladder, c);
}

int CxWhiteVertTest::GetPassStep(int pass) { return VertLadder::LadderFeed(*this, pass); }
