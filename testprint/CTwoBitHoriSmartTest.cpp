/*
 * Chooses a bar test's pass sequence by group count and highest head level, and sizes the job to
 * match. The constructor looks that pair up in one table for the passes and derives the row bytes
 * from bar width, gap and column count; drawing, refusal and feed key on the same pair. A new
 * combination therefore needs both a table row and a branch in GetPassStep.
 */
#include "testprint/CTwoBitHoriSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintTexts.h"

namespace {

struct LayoutPlan {
    int groups, level, passes;
    const char* plan;  // nullptr: the pair plan
};

// A plan string holds one entry per pass, split by semicolons, with "-" holding a pass's place, so
// its entry count must equal the passes field.
constexpr LayoutPlan kPlans[] = {
    {4, 1, 10, "U0 L0;D0;U1 L1;D1;L2;-;U2 L3;D2;U3;D3"},
    {2, 1, 6, "U0 L0;D0;L1;-;U1;D1"},
    {3, 2, 8, "U0 L0;D0;L1;-;U1 L2;D1;U2;D2"},
    {6, 2, 16, "U0 L0;D0;U1 L1;D1;L2;-;U2 L3;D2;U3 L4;D3;L5;-;U4;D4;U5;D5"},
    {2, 0, 4, nullptr},
    {1, 0, 2, nullptr},
};

const LayoutPlan* PlanOf(int groups, int level) {
    for (const LayoutPlan& p : kPlans)
        if (p.groups == groups && p.level == level) return &p;
    return nullptr;
}

}  // namespace

int CTwoBitHoriSmartTest::ColumnCount(const CGlobalParam& p, bool wcv) {
    const bool beside = p.WhiteColorNo != 0 && p.WhiteHeadVerPos == 0;
    const bool apart = p.WhiteColorNo != 0 && p.WhiteHeadVerPos != 0;
    const bool cwc = p.PrintHeadRowCWCMode == 1;
    switch (p.ColorNo) {
        case 4: return 4;
        case 5: return beside ? 5 : 4;
        case 6: return apart ? 4 : 6;
        case 7: return beside ? 7 : 6;
        case 8: {
            const int k = apart ? (wcv ? 4 : 8 - p.WhiteColorNo) : 8;
            // With 8 colours, 2 of them white and set apart, k is 6 without wcv and 4 with it; CWC
            // mode halves that to 3 or 2.
            return cwc ? k / 2 : k;
        }
        case 10: return apart ? 6 : 10;
        case 12:
            // Without wcv, 12 colours fall through to the label count.
            if (wcv) return (beside ? 12 : 8) / (cwc ? 2 : 1);
            [[fallthrough]];
        default:
            // No column count: as many columns as labelled bars.
            return LabelCountOf(p);
    }
}

int CTwoBitHoriSmartTest::LabelCountOf(const CGlobalParam& p) {
    int count = p.ColorNo;
    if (p.WhiteColorNo != 0 && p.WhiteHeadVerPos != 0) count = p.ColorNo - p.WhiteColorNo;
    // This overrides the line above: in CWC mode whites are left out even when they sit beside the
    // colours, so 6 with 2 whites gives 4.
    if (p.PrintHeadRowCWCMode == 1) count = p.ColorNo - p.WhiteColorNo;
    return count;
}

CTwoBitHoriSmartTest::CTwoBitHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale,
                                           int startX, const GlyphSet* glyphs)
    : QuickBarTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const LayoutPlan* plan = PlanOf(p.GroupNo, m_nMaxHeadLevel);
    m_nPassNum = plan != nullptr ? plan->passes : 10;
    const int d = m_nBitsPerDot;
    m_nBarW = d * Scaled(600);
    m_nBarGap = m_besideLabels.GapFor(*this, d * Scaled(100));
    m_eScaling = Scaling::ByGroupsPerLevelHalfForOne;
    m_nLabelCount = LabelCountOf(p);
    m_nColumns = ColumnCount(p, false);
    // Widths are in bits, hence the division by 8: four bars of 1200 with gaps of 200 make 5400
    // bits, 675 bytes, plus 20 spare.
    task->m_nBytesPerRow = (m_nBarW * m_nColumns + m_nBarGap * (m_nColumns - 1)) / 8 + 20;
    task->m_bBoardGen3 = 0;
}

bool CTwoBitHoriSmartTest::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    if (c < 0 || c >= p.ColorNo || PlanOf(p.GroupNo, m_nMaxHeadLevel) == nullptr) return false;
    return !(p.WhiteColorNo != 0 && p.WhiteHeadVerPos != 0 && c >= m_nColourNum);
}

void CTwoBitHoriSmartTest::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    // Must come before the lookup is used: it turns away pairs without a table row, so plan is not
    // null below.
    if (!PrintsChannel(channel)) return;
    const LayoutPlan* plan = PlanOf(p.GroupNo, m_nMaxHeadLevel);
    if (p.GroupNo == 6 && m_nMaxHeadLevel == 2 && p.PrintHeadRowCWCMode == 1)
        DrawCwcPlan(pass, channel);
    else if (plan->plan == nullptr)
        DrawPairPlan(pass, channel, p.GroupNo, 0);
    else
        DrawStepPlan(plan->plan, pass, channel);
}

void CTwoBitHoriSmartTest::DrawCwcPlan(int pass, int channel) {
    constexpr const char* kColour = "U0;D0;U1;D1;-;-;-;-;-;-;-;-;U4;D4;U5;D5";
    constexpr const char* kWhite = "-;-;-;-;-;-;U2;D2;U3;D3";
    const int C = m_nColourNum;
    if (channel < C)
        DrawStepPlan(kColour, pass, channel);
    else
        DrawStepPlan(kWhite, pass, channel, (channel - C) * Pitch());
    // The label bars serve all channels, so they are drawn just once per pass, with channel 0.
    if (channel != 0) return;
    // Pass, first labelled channel and group digit of the label bars.
    const int labels[6][3] = {{0, 0, 0}, {2, 0, 1}, {4, C, 0}, {6, C, 1}, {8, 0, 4}, {10, 0, 5}};
    for (const auto& l : labels)
        if (l[0] == pass) DrawLabels(l[2], 0, l[1]);
}

std::string CTwoBitHoriSmartTest::RefusalReason() const {
    return PlanOf(m_pParam->GroupNo, m_nMaxHeadLevel) == nullptr ? test_print_texts::NoPattern()
                                                                  : std::string();
}

// Even passes below the plan's end return 0, so each shares its media place with the odd pass that
// follows.
int CTwoBitHoriSmartTest::GetPassStep(int pass) {
    const int T = Total(), G = m_pParam->GroupNo, L = m_nMaxHeadLevel;
    const bool odd = pass % 2 == 1;
    if (G == 4 && L == 1) return pass >= 10 ? T : odd && pass <= 7 ? T / 2 : 0;
    if (G == 2 && L == 1) return pass >= 6 ? T : odd && pass <= 3 ? T / 2 : 0;
    // Integer division drops the remainder: a T of 100 feeds 33 on each of the eight odd passes,
    // 264 in all.
    if (G == 6 && L == 2) return pass >= 16 ? T : odd ? T / 3 : 0;
    // Pass 5 doubles the already rounded third, keeping it equal to two of the earlier feeds: for
    // T = 101 that is 66, not 67.
    if (G == 3 && L == 2) return pass >= 8 ? T : pass == 1 || pass == 3 ? T / 3 : pass == 5 ? 2 * (T / 3) : 0;
    if ((G == 2 || G == 1) && L == 0) return pass == 1 ? T : 0;
    return T;
}
