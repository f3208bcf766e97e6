/*
 * Prints quick horizontal bars by a plan looked up from the head group count and the head level.
 * The plan gives the pass count in the constructor and the drawing steps in DrawPassPattern, while
 * GetPassStep holds the matching feeds in code of its own. A change to a plan's passes therefore
 * needs the same change in the feeds.
 */
#include "testprint/CRowCrossHoriSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

namespace {

struct LayoutPlan {
    int groups, level, passes;
    const char* plan;  // nullptr: the pair plan
};

// Each written-out plan has one field between semicolons per pass, so the fields must add up to
// the count beside it: the (2, 1) plan has 6 for its 6 passes.
constexpr LayoutPlan kPlans[] = {
    {4, 0, 8, nullptr},
    {4, 1, 10, "U0 L0;D0;U1 L1;D1;L2;-;U2 L3;D2;U3;D3"},
    {2, 1, 6, "U0 L0;D0;L1;-;U1;D1"},
    {3, 2, 8, "U0 L0;D0;L1;-;U1 L2;D1;U2;D2"},
    {6, 2, 16, "U0 L0;D0;U1 L1;D1;L2;-;U2 L3;D2;U3 L4;D3;L5;-;U4;D4;U5;D5"},
    {2, 0, 4, ""},  // pass count only: this family has no plan for it
};

const LayoutPlan* PlanOf(int groups, int level) {
    for (const LayoutPlan& p : kPlans)
        if (p.groups == groups && p.level == level) return &p;
    return nullptr;
}

}  // namespace

CRowCrossHoriSmartTest::CRowCrossHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale,
                                               int startX, const GlyphSet* glyphs)
    : QuickBarTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const LayoutPlan* plan = PlanOf(p.GroupNo, m_nMaxHeadLevel);
    // A layout without a row still gets 10 passes, but PrintsChannel refuses all its channels.
    m_nPassNum = plan != nullptr ? plan->passes : 10;
    m_eScaling = Scaling::ByGroupsPerLevel;
    task->m_bBoardGen3 = 0;
    switch (p.ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(500); break;
        case 6: task->m_nBytesPerRow = Scaled(700); break;
        case 7: task->m_nBytesPerRow = Scaled(800); break;
        case 8: task->m_nBytesPerRow = Scaled(900); break;
        default: break;
    }
    // Inside a constructor this call reaches this class's own version, even for an object of a
    // derived class.
    PreparePrint();
}

void CRowCrossHoriSmartTest::PreparePrint() {
    const CGlobalParam& p = *m_pParam;
    m_nBarW = Scaled(600);
    m_nBarGap = m_besideLabels.GapFor(*this, Scaled(100));
    // A fifth of the head, rounded down: 102 of 512 nozzles.
    m_nOverlap = p.HeadHoleNo / 5;
    m_nLabelCount = p.ColorNo;
    if (p.ColorNo == 8 && p.GroupNo == 4 && p.WhiteHeadVerPos > 0) m_nLabelCount /= 2;
}

// The white heads apart from the colour row of the eight-channel layout
// on two levels print no bar here (they have a horizontal test of their
// own) and carry no label: the label count leaves them out as well.
bool CRowCrossHoriSmartTest::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    if (!CTestPrintBase::PrintsChannel(c)) return false;
    const LayoutPlan* plan = PlanOf(p.GroupNo, m_nMaxHeadLevel);
    // The null test must come first. A row whose plan is nullptr passes, as that stands for the
    // pair plan.
    if (plan == nullptr || (plan->plan != nullptr && *plan->plan == '\0')) return false;
    return !(p.ColorNo == 8 && p.GroupNo == 4 && m_nMaxHeadLevel == 1 && p.WhiteHeadVerPos > 0 &&
             c >= 8 - p.WhiteColorNo);
}

void CRowCrossHoriSmartTest::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    // This check also guards the lookup below: a channel that prints has a row, so plan can be
    // used without another null test.
    if (!PrintsChannel(channel)) return;
    const LayoutPlan* plan = PlanOf(p.GroupNo, m_nMaxHeadLevel);
    if (plan->plan == nullptr)
        DrawPairPlan(pass, channel, p.GroupNo, 0);
    else
        DrawStepPlan(plan->plan, pass, channel);
}

int CRowCrossHoriSmartTest::GetPassStep(int pass) {
    const int T = Total(), G = m_pParam->GroupNo, L = m_nMaxHeadLevel;
    const bool odd = pass % 2 == 1;
    // The paper moves half a total after passes 1, 3, 5 and 7 and stays put after the even ones,
    // so each such pair of passes prints on the same stretch.
    if (G == 4 && L == 1) return pass >= 10 ? T : odd && pass <= 7 ? T / 2 : 0;
    if (G == 2 && L != 0) return pass >= 6 ? T : odd && pass <= 3 ? T / 2 : 0;
    if (G == 6 && L == 2) return pass >= 16 ? T : odd ? T / 3 : 0;
    // Dividing before doubling makes this feed exactly two of the earlier ones: a total of 1001
    // gives 333, 333 and 666, not 667.
    if (G == 3 && L == 2) return pass >= 8 ? T : pass == 1 || pass == 3 ? T / 3 : pass == 5 ? 2 * (T / 3) : 0;
    if (G == 4 && L == 0) return odd && pass <= 7 ? T / 2 : 0;
    return T;
}
