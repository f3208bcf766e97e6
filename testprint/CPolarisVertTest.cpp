/*
 * Draws the vertical alignment pattern in two parts: thick bars with pairs of thin bars in pass 0,
 * then the staircase and block in pass 1. PreparePrint must run first, as every drawing method
 * takes its distances from m_Ladder. The reference channel, Role(0), draws at even steps and the
 * tested channels at odd steps between them, so neighbouring bars can be compared.
 */
#include "testprint/CPolarisVertTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/VertLadder.h"

CPolarisVertTest::CPolarisVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = p.GroupNo == 1 ? 1 : 2;
    // Other colour counts keep the row width the task came with.
    if (p.ColorNo == 6) task->m_nBytesPerRow = Scaled(1250);
    if (p.ColorNo == 4) task->m_nBytesPerRow = Scaled(900);
}

void CPolarisVertTest::PreparePrint() {
    m_Ladder = vert_ladder::kPolaris.Scaled(m_dScale, m_pParam->HeadHoleNo);
}

// The label's head group is separate from the bar's: the four-group ladder puts the second bar on
// group 2 but its label on group 1.
void CPolarisVertTest::DrawBarPair(int c, int x, int step, int h2, int labelHead, bool tested) {
    const VertLadderGeometry& g = m_Ladder;
    VertLadder::ThinBar(*this, g, c, 0, x);
    VertLadder::ThinBar(*this, g, c, h2, x + step);
    VertLadder::ThinLabel(*this, g, c, 0, x, c, 0, tested);
    VertLadder::ThinLabel(*this, g, c, labelHead, x + step, c, 1, tested);
}

void CPolarisVertTest::DrawFourGroupLadder(int c) {
    const VertLadderGeometry& g = m_Ladder;
    const int n = m_pParam->ColorNo;
    const int P = g.P();
    const int Q = g.Q();
    // The reference bars stand at even multiples of Q and each channel's own bar at an odd one:
    // with 4 colours 0, 2, 4, 6, 8 against 1, 3, 5, 7.
    if (c == Role(0))
        for (int i = 0; i <= n; ++i) {
            VertLadder::ThickBar(*this, g, c, 0, 2 * i * Q, 2);
            VertLadder::ThickBar(*this, g, c, 1, 2 * i * Q, 1);
            VertLadder::ThickLabel(*this, g, c, 0, 2 * i * Q, c, 0);
        }
    VertLadder::ThickBar(*this, g, c, 2, (2 * c + 1) * Q, 1);
    VertLadder::ThickBar(*this, g, c, 3, (2 * c + 1) * Q, 1);
    VertLadder::ThickLabel(*this, g, c, 1, (2 * c + 1) * Q, c, 1, true);
    // The thin ladder starts clear of the 2n + 1 thick columns. Its two halves are f wide and C
    // apart, so a pair's second bar lies C + f after its first.
    const int g0 = g.Rt + (2 * n + 1) * Q + g.C;
    const int f = g.O + (2 * n - 1) * P;
    if (c == Role(0)) {
        for (int i = 0; i < n; ++i) DrawBarPair(c, g0 + 2 * i * P, g.C + f, 2, 1, false);
    } else {
        // With channel 0 as the reference and 4 colours, the reference pairs stand at 0, 2, 4 and
        // 6 P, and channels 1 to 3 at 1, 3 and 5 P.
        DrawBarPair(c, g0 + (2 * c - 1) * P, g.C + f, 2, 1, true);
    }
    VertLadder::ClosingLine(*this, g, c, 0, g0, g0 + f);
    VertLadder::ClosingLine(*this, g, c, 1, g0 + f + g.C, g0 + 2 * f + g.C);
}

void CPolarisVertTest::DrawTwoGroupLadder(int c) {
    const VertLadderGeometry& g = m_Ladder;
    const int n = m_pParam->ColorNo;
    const int P = g.P();
    const int Q = g.Q();
    if (c == Role(0))
        for (int i = 0; i < n; ++i) {
            VertLadder::ThickBar(*this, g, c, 0, 2 * i * Q, 3);
            VertLadder::ThickLabel(*this, g, c, 0, 2 * i * Q, c, 0);
        }
    if (c == Role(0) || c == Role(2)) {
        VertLadder::ThickBar(*this, g, c, 1, (2 * c + 1) * Q, 2);
        VertLadder::ThickLabel(*this, g, c, 1, (2 * c + 1) * Q, c, 1, true);
    }
    // The span of each half holds the reference channel's n - 2 pairs and
    // the one between them: past four channels they reach beyond n - 1
    // steps, into the second head's half, and their labels over those.
    const int J = g.O + std::max(n - 1, 2 * n - 5) * P;
    // Two ladders of two halves each follow: Role(0) against Role(2), then Role(1) against Role(3)
    // two steps further on. With 6 colours J is O + 7 P, one P past the last reference pair at 6
    // P.
    const int I0 = g.Rt + (2 * n - 1) * Q + g.C;
    const int step = g.C + J;
    if (c == Role(0) || c == Role(1)) {
        const int from = c == Role(0) ? I0 : I0 + 2 * step;
        for (int i = 0; i <= n - 3; ++i) DrawBarPair(c, from + 2 * i * P, step, 1, 1, false);
    } else if (c == Role(2)) {
        DrawBarPair(c, I0 + P, step, 1, 1, true);
    } else if (c == Role(3)) {
        DrawBarPair(c, I0 + P + 2 * step, step, 1, 1, true);
    }
}

void CPolarisVertTest::DrawPassPattern(int pass, int c) {
    const int groups = m_pParam->GroupNo;
    if (pass == 0) {
        // One head group shares the four-group ladder. Group counts other than 1, 2 and 4 draw
        // nothing in either pass.
        if (groups == 4 || groups == 1) DrawFourGroupLadder(c);
        if (groups == 2) DrawTwoGroupLadder(c);
    }
    if (pass == 1 && (groups == 1 || groups == 2 || groups == 4))
        VertLadder::StaircaseAndBlock(*this, m_Ladder, c);
}

int CPolarisVertTest::GetPassStep(int pass) { return VertLadder::LadderFeed(*this, pass); }
