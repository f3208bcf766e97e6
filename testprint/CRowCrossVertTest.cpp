/*
 * Chooses the pass count and row width of a vertical alignment pattern from the channel and group
 * settings, and draws each pass through the shared ladder helpers. PreparePrint has to run before
 * a pass is drawn, because it fills m_Ladder, the scaled sizes the passes read.
 */
#include "testprint/CRowCrossVertTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"
#include "testprint/VertLadder.h"

namespace {

bool WhiteLayout(const CGlobalParam& p) {
    return (p.ColorNo == 5 || p.ColorNo == 7) && p.WhiteHeadVerPos != 0;
}

}  // namespace

CRowCrossVertTest::CRowCrossVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                     const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    // The white layout is tested first, so it gets three passes even with one head group.
    // Otherwise a single group stops after the ladder and does not reach the staircase pass.
    m_nPassNum = WhiteLayout(p) ? 3 : p.GroupNo == 1 ? 1 : 2;
    switch (p.ColorNo) {
        case 6: task->m_nBytesPerRow = Scaled(1250); break;
        case 4: task->m_nBytesPerRow = Scaled(900); break;
        case 5: task->m_nBytesPerRow = Scaled(1200); break;
        case 7: task->m_nBytesPerRow = Scaled(1300); break;
        default: break;
    }
    // This also halves a width the switch left alone, the one already in the task.
    if (p.GroupNo == 1) task->m_nBytesPerRow /= 2;
}

void CRowCrossVertTest::PreparePrint() {
    m_Ladder = vert_ladder::kRowCross.Scaled(m_dScale, m_pParam->HeadHoleNo);
}

void CRowCrossVertTest::DrawStaircaseAndBlock(CTestPrintBase& t, const VertLadderGeometry& g,
                                              int c) {
    const CGlobalParam& p = *t.m_pParam;
    if (WhiteLayout(p) && c == p.ColorNo - 1) return;
    VertLadder::StaircaseAndBlock(t, g, c);
}

void CRowCrossVertTest::DrawPassPattern(int pass, int c) {
    const VertLadderGeometry& g = m_Ladder;
    switch (pass) {
        case 0: VertLadder::TwoRowLadder(*this, g, c, true); break;
        case 1: DrawStaircaseAndBlock(c); break;
        case 2: PatternDrawers::DrawExtraChannelMarks(*this, c, g.S, g.s, g.steps, g.Gb, g.Bw); break;
        default: break;
    }
}

int CRowCrossVertTest::GetPassStep(int pass) { return VertLadder::LadderFeed(*this, pass); }
