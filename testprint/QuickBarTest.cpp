/*
 * Draws the bars of the quick patterns and decides from a pass number which of them a pass prints.
 * DrawPairPlan and DrawStepPlan choose upper, lower or labelled bars, and these all end in
 * DrawNozzleBar, which turns channel-wide nozzle numbers into those of one head. Bar width, gap
 * and scaling rule must be set before a plan is drawn, since the columns and nozzle ranges follow
 * from them.
 */
#include "testprint/QuickBarTest.h"

#include <sstream>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

QuickBarTest::QuickBarTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs)
    : CTestPrintBase(host, task, startX, glyphs), m_dScale(scale) {
    m_nOverlap = m_pParam->HeadHoleNo / 5;
    m_nLabelCount = m_pParam->ColorNo;
}

int QuickBarTest::Total() const { return m_pParam->HeadHoleNo * m_pParam->GroupNo; }

int QuickBarTest::Divisor() const {
    const int G = m_pParam->GroupNo;
    switch (m_eScaling) {
        case Scaling::ByGroups: return G;
        case Scaling::ByGroupsPerLevel:
        // The inner division is an integer one: 4 groups with highest level 1 give 4 * 2 = 8,
        // while fewer groups than levels give 0.
        case Scaling::ByGroupsPerLevelHalfForOne: return G * (G / (m_nMaxHeadLevel + 1));
        case Scaling::None: return 1;
    }
    return 1;
}

void QuickBarTest::DrawNozzleBar(int x, int first, int last, int c, int g, int labelChannel,
                                 int digit) {
    if (c < 0 || c >= static_cast<int>(m_pTransfers.size())) return;
    // The shared drawer gets the nozzle numbers undivided, so this branch must come before the
    // scaling.
    if (m_bSharedBar) {
        // The one bar drawer of the families that count nozzles over all groups.
        m_besideLabels.DrawBar(*this, x, first, last, c, g, labelChannel, digit, m_nBarW,
                               m_nBarGap);
        return;
    }
    const int divisor = Divisor();
    // A layout whose groups do not exceed its head levels has no divisor:
    // nothing to draw rather than a division by zero.
    if (divisor <= 0) return;
    first /= divisor;
    last /= divisor;
    if (m_eScaling == Scaling::ByGroupsPerLevelHalfForOne && m_pParam->GroupNo == 1) {
        first /= 2;
        last /= 2;
    }
    for (int n = first; n <= last; ++n) Channel(c).DrawHorizontalLine(g, n, x, x + m_nBarW);
    DrawBarMarks(x, first, last, c, g, labelChannel >= 0);
    if (labelChannel < 0) return;
    const int row = BesideBarLabels::RowInBar(*this, first, last);
    int from = 0, to = 0;
    LabelColumns(x, &from, &to);
    // The label goes into the bar when the family asks for it or when Draw reports that it did not
    // place it beside the bar.
    if (m_bLabelInBar || !m_besideLabels.Draw(*this, c, g, from, to, row, labelChannel, digit))
        DrawLabel(c, g, x + (m_nBarW - 8 * m_nLabelGlyphW) / 2, row, labelChannel, digit);
}

// The bar includes column x + w, so with w = 40 and g = 24 the label may use x + 41 to x + 63, and
// the next bar starts at x + 64.
void QuickBarTest::LabelColumns(int x, int* from, int* to) const {
    *from = x + m_nBarW + 1;
    *to = x + m_nBarW + m_nBarGap - 1;
}

// The overlap is added before scaling. One group of 150 nozzles gives 0 .. 80 here and 70 .. 149
// in DrawLower.
void QuickBarTest::DrawUpper(int c, int k, int x) {
    DrawNozzleBar(x, 0, Total() / 3 + m_nOverlap, c, k, -1, 0);
}

void QuickBarTest::DrawLower(int c, int k, int x) {
    DrawNozzleBar(x, 2 * Total() / 3 - m_nOverlap, Total() - 1, c, k, -1, 0);
}

void QuickBarTest::DrawLabels(int digit, int offset, int from) {
    const int T = Total();
    for (int i = 0; i < m_nLabelCount; ++i)
        DrawNozzleBar(i * Pitch() + offset, T / 4, 3 * T / 4, 0, 0, from + i, digit);
}

void QuickBarTest::DrawPairPlan(int pass, int channel, int groups, int offset) {
    const int k = pass / 2;
    if (k >= groups) return;
    const int x = channel * Pitch() + offset;
    if (pass % 2 == 0) {
        DrawUpper(channel, k, x);
        // The labelled bars all go into channel 0, so they are drawn on its turn only.
        if (channel == 0) DrawLabels(k, offset);
    } else {
        DrawLower(channel, k, x);
    }
}

void QuickBarTest::DrawStepPlan(const char* plan, int pass, int channel, int column) {
    std::vector<std::string> steps;
    std::stringstream in(plan);
    for (std::string step; std::getline(in, step, ';');) steps.push_back(step);
    // Passes beyond the plan's steps print nothing.
    if (pass < 0 || pass >= static_cast<int>(steps.size())) return;
    std::istringstream items(steps[static_cast<std::size_t>(pass)]);
    const int x = column >= 0 ? column : channel * Pitch();
    for (std::string item; items >> item;) {
        // Skips "-" and other single characters; longer items need a number after the letter, or
        // std::stoi throws.
        if (item.size() < 2) continue;
        const int k = std::stoi(item.substr(1));
        if (item[0] == 'U') DrawUpper(channel, k, x);
        if (item[0] == 'D') DrawLower(channel, k, x);
        if (item[0] == 'L' && channel == 0) DrawLabels(k, 0);
    }
}
