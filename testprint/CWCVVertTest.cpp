#include "testprint/CWCVVertTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKonicaVertTest.h"
#include "testprint/VertLadder.h"

namespace {

// Whites and varnish whose bars stand beside the colours' start this many
// slots back when four whites share the layout.
int WhiteSlotShift(const CGlobalParam& p) {
    return p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8 ? 4 : 0;
}

}  // namespace

CWCVVertTest::CWCVVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 2;
    switch (m_pParam->ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(600); break;
        case 5: task->m_nBytesPerRow = Scaled(740); break;
        case 6: case 8: task->m_nBytesPerRow = Scaled(900); break;
        case 7: task->m_nBytesPerRow = Scaled(980); break;
        default: break;
    }
}

// The sizes of the Konica family's ladder, which the WCV family shares.
void CWCVVertTest::PreparePrint() {
    m_Ladder = vert_ladder::kWCV.Scaled(m_dScale, m_pParam->HeadHoleNo);
}

// The standard sections on the first head of each level, the second-head
// section on the others: the Konica family's comb drawer over those groups.
void CWCVVertTest::DrawLevelLadder(CTestPrintBase& t, const VertLadderGeometry& g, int c) {
    static constexpr int kFirst[] = {0, 2, 4};
    static constexpr int kSecond[] = {1, 3, 5};
    CKonicaVertTest::DrawCombs(t, g.Comb(), c, kFirst, kSecond);
}

int CWCVVertTest::SlotOf(int c) const {
    // Whites and varnish draw no reference bar and stand F slots back.
    return c < m_nColourNum ? c : c - WhiteSlotShift(*m_pParam);
}

int CWCVVertTest::SectionB(int slot) const {
    const VertLadderGeometry& g = m_Ladder;
    const int P = g.P();
    const int D = g.O + (2 * m_nColourNum - 1) * P;
    return D + g.C + slot * P;
}

int CWCVVertTest::SectionC(int slot) const {
    const VertLadderGeometry& g = m_Ladder;
    const int m = m_nColourNum;
    const int P = g.P();
    const int D = g.O + (2 * m - 1) * P;
    return D + (slot + m) * P + 2 * g.C + g.O;
}

LabelRowPlan CWCVVertTest::SectionLabels() const {
    // Sections B and C lie on head groups that print the same rows; the
    // whites' bars of section B reach into section C, and their labels take
    // the next row there.
    LabelRowPlan plan(*this, m_Ladder.Tl(), m_pParam->HeadHoleNo, m_Ladder.V);
    for (int c = 0; c < m_pParam->ColorNo; ++c)
        plan.AddLabel(VertLadder::LabelColumn(*this, m_Ladder, SectionB(SlotOf(c))), c, 0);
    for (int c = 0; c < m_pParam->ColorNo; ++c)
        plan.AddLabel(VertLadder::LabelColumn(*this, m_Ladder, SectionC(SlotOf(c))), c, 1);
    return plan;
}

void CWCVVertTest::DrawLadder(int c) {
    const VertLadderGeometry& g = m_Ladder;
    VertLadder::ReferenceSection(*this, g, c, m_nColourNum, 0, 0);
    // Where the whites' bars of section B reach far into section C, the
    // head may not hold the rows that keep every label apart: the plan
    // draws them smaller.
    const LabelRowPlan labels = SectionLabels();
    const auto bar = [&](int h, int x) {
        VertLadder::ThinBar(*this, g, c, h, x);
        if (g.N > 0) labels.Draw(*this, c, h, VertLadder::LabelColumn(*this, g, x), c, h);
    };
    bar(0, SectionB(SlotOf(c)));
    bar(1, SectionC(SlotOf(c)));
}

void CWCVVertTest::DrawBlock(int c) {
    const CGlobalParam& p = *m_pParam;
    const VertLadderGeometry& g = m_Ladder;
    const int m = m_nColourNum;
    int slot = c;
    if (p.PrintHeadRowWCVMode == 1 && c >= m) {
        const int k = p.ColorNo == 12 && p.WhiteColorNo == 8 ? 4 : 2;
        slot = c < m + k ? c - m : c - m - k;
    }
    const int x0 = slot * (g.Gb + g.Bw);
    const int from = c < m ? x0 + 50 : x0;
    const int to = c < m ? x0 + g.Bw - 50 : x0 + g.Bw - 1;
    for (int r = 0; r < p.HeadHoleNo * p.GroupNo; ++r) Channel(c).DrawHorizontalLineRaw(r, from, to);
}

void CWCVVertTest::DrawPassPattern(int pass, int c) {
    if (pass == 0) {
        if (m_pParam->GroupNo == 6 && m_nMaxHeadLevel == 2) {
            DrawLevelLadder(c);
        } else {
            DrawLadder(c);
        }
    }
    if (pass == 1) DrawBlock(c);
}

int CWCVVertTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int HG = p.HeadHoleNo * p.GroupNo;
    if (pass == 0) return 3 * HG + 10;
    return pass == 1 ? HG : 0;
}
