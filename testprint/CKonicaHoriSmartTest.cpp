/*
 * Prints low and high solid bars for the channels and head groups, plus label rows, driven by a
 * table of operations per layout. OpsOf picks the table, DrawPassPattern runs the entries of the
 * current pass, and PrintsChannel scans the same entries to tell whether a channel takes part. The
 * constructor's pass counts and GetPassStep's feeds are written apart from the tables, so a
 * changed table needs both brought in line.
 */
#include "testprint/CKonicaHoriSmartTest.h"

#include <span>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/TestPrintTexts.h"

namespace {

// What one pass draws: a low or high bar of a group, and a label row.
struct SmartOp {
    int pass;
    char bar;       // 'L' low, 'H' high, 0 none
    int group;
    int labelRow;   // -1: none
    int whiteRow;   // the label row naming the white channels in the
                    // colour-white-colour row (-1: the plain row)
};

// Pass 5 has no entry and draws nothing, yet it still runs for its feed of N/2; passes 3 and 11 do
// the same in the tables that skip them.
constexpr SmartOp kFourGroups[] = {
    {0, 'L', 0, 0, -1}, {1, 'H', 0, -1, -1}, {2, 'L', 1, 1, -1}, {3, 'H', 1, -1, -1},
    {4, 0, 0, 2, -1},   {6, 'L', 2, 3, -1},  {7, 'H', 2, -1, -1}, {8, 'L', 3, -1, -1},
    {9, 'H', 3, -1, -1},
};
constexpr SmartOp kTwoGroups[] = {
    {0, 'L', 0, 0, -1}, {1, 'H', 0, -1, -1}, {2, 0, 0, 1, -1},
    {4, 'L', 1, -1, -1}, {5, 'H', 1, -1, -1},
};
constexpr SmartOp kThreeGroups[] = {
    {0, 'L', 0, 0, -1}, {1, 'H', 0, -1, -1}, {2, 0, 0, 1, -1}, {4, 'L', 1, 2, -1},
    {5, 'H', 1, -1, -1}, {6, 'L', 2, -1, -1}, {7, 'H', 2, -1, -1},
};
constexpr SmartOp kSixGroups[] = {
    {0, 'L', 0, 0, -1},  {1, 'H', 0, -1, -1}, {2, 'L', 1, 1, -1},  {3, 'H', 1, -1, -1},
    {4, 0, 0, 2, 0},     {6, 'L', 2, 3, 1},   {7, 'H', 2, -1, -1}, {8, 'L', 3, 4, -1},
    {9, 'H', 3, -1, -1}, {10, 0, 0, 5, -1},   {12, 'L', 4, -1, -1}, {13, 'H', 4, -1, -1},
    {14, 'L', 5, -1, -1}, {15, 'H', 5, -1, -1},
};

// What the layout's passes draw; nothing outside the four layouts.
std::span<const SmartOp> OpsOf(const CKonicaHoriSmartTest& t) {
    if (t.Layout(4, 1)) return kFourGroups;
    if (t.Layout(2, 1)) return kTwoGroups;
    if (t.Layout(3, 2)) return kThreeGroups;
    if (t.Layout(6, 2)) return kSixGroups;
    return {};
}

}  // namespace

CKonicaHoriSmartTest::CKonicaHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale,
                                           int startX, const GlyphSet* glyphs)
    : KonicaTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_nBarGap = m_besideLabels.GapFor(*this, Scaled(100));
    m_nExtraRows = p.HeadHoleNo / 5;
    m_nBarW = Scaled(600);
    m_nLabelBars = p.ColorNo;
    if (p.ColorNo == 8 && p.GroupNo == 4 && p.WhiteHeadVerPos > 0) m_nLabelBars = p.ColorNo / 2;
    if (p.ColorNo == 10 && p.GroupNo == 4 && p.WhiteHeadVerPos > 0) m_nLabelBars = p.ColorNo - 4;
    // Overrides the counts above: in this mode label rows name colours or whites separately, and
    // both kinds of row use this one count.
    if (p.PrintHeadRowCWCMode == 1) m_nLabelBars = m_nColourNum;

    if (Layout(4, 1)) m_nPassNum = 10;
    else if (Layout(2, 1)) m_nPassNum = 6;
    else if (Layout(3, 2)) m_nPassNum = 8;
    else if (Layout(6, 2)) m_nPassNum = 16;
    else if (Layout(2, 0)) m_nPassNum = 4;
    else m_nPassNum = 10;

    // A ColorNo without a case keeps the row size the task already has; row mode 1 replaces
    // whichever was chosen.
    switch (p.ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(500); break;
        case 5: task->m_nBytesPerRow = Scaled(550); break;
        case 6: case 10: task->m_nBytesPerRow = Scaled(700); break;
        case 7: task->m_nBytesPerRow = Scaled(800); break;
        case 8: task->m_nBytesPerRow = Scaled(900); break;
        default: break;
    }
    if (p.PrintHeadRowCWCMode == 1) task->m_nBytesPerRow = Scaled(500);
    // The bars take one head's share of the channel's rows: the groups of a
    // level must at least fill the levels.
    if (p.GroupNo / (m_nMaxHeadLevel + 1) <= 0)
        m_strRefusal = test_print_texts::Needs(
            "GroupNo", "≥ " + std::to_string(m_nMaxHeadLevel + 1) + " (HeadLevelList)", p.GroupNo);
}

void CKonicaHoriSmartTest::DrawGroupBar(int x, int first, int last, int c, int g, int labelChannel,
                                        int labelNumber) {
    // With 4 groups and a highest level of 1, perLevel is 2, so rows 0..766 are handed on as
    // 0..383. The test below returns before a zero could divide.
    const int perLevel = Groups() / (m_nMaxHeadLevel + 1);
    if (perLevel <= 0 || g >= Groups()) return;
    // The shared bar divides by the groups; the groups of one level take
    // one more share.
    m_besideLabels.DrawBar(*this, x, first / perLevel, last / perLevel, c, g, labelChannel,
                           labelNumber, m_nBarW, m_nBarGap);
}

bool CKonicaHoriSmartTest::DrawsBar(int c, int g) const {
    // The same limits as in DrawGroupBar, so PrintsChannel does not count a bar that would be
    // dropped there.
    if (g >= Groups() || Groups() / (m_nMaxHeadLevel + 1) <= 0) return false;
    if (m_pParam->PrintHeadRowCWCMode != 1) return true;
    const bool whiteGroup = g == 2 || g == 3;
    return whiteGroup == (c >= m_nColourNum);
}

int CKonicaHoriSmartTest::BarX(int c, int g) const {
    const bool whiteGroup = g == 2 || g == 3;
    // With 4 colours, white channel 5 lands at 1 * BarPitch(). A colour channel in a white group
    // would get a negative x, so DrawsBar has to be asked first.
    if (m_pParam->PrintHeadRowCWCMode == 1 && whiteGroup) return (c - m_nColourNum) * BarPitch();
    return c * BarPitch();
}

void CKonicaHoriSmartTest::DrawLowBar(int c, int g) {
    if (!DrawsBar(c, g)) return;
    const int N = Nozzles() * Groups();
    // With 500 nozzles, 4 groups and 100 extra rows, N is 2000 and this bar covers rows 0..766;
    // the high bar covers 1233..1999. The extra rows stretch both towards the middle.
    DrawGroupBar(BarX(c, g), 0, N / 3 + m_nExtraRows, c, g, -1, 0);
}

void CKonicaHoriSmartTest::DrawHighBar(int c, int g) {
    if (!DrawsBar(c, g)) return;
    const int N = Nozzles() * Groups();
    DrawGroupBar(BarX(c, g), 2 * N / 3 - m_nExtraRows, N - 1, c, g, -1, 0);
}

void CKonicaHoriSmartTest::DrawLabelRow(int v, int whiteRow) {
    const int N = Nozzles() * Groups();
    // Needs both the table entry and row mode 1: pass 6 of the six-group table names the whites
    // with row 1 in that mode, and prints plain row 3 otherwise.
    const bool white = whiteRow >= 0 && m_pParam->PrintHeadRowCWCMode == 1;
    for (int i = 0; i < m_nLabelBars; ++i)
        DrawGroupBar(i * BarPitch(), N / 4, 3 * N / 4, 0, 0, white ? i + m_nColourNum : i,
                     white ? whiteRow : v);
}

void CKonicaHoriSmartTest::DrawPassPattern(int pass, int channel) {
    if (SkipsWhiteApart(channel)) return;
    for (const SmartOp& op : OpsOf(*this)) {
        if (op.pass != pass) continue;
        if (op.bar == 'L') DrawLowBar(channel, op.group);
        if (op.bar == 'H') DrawHighBar(channel, op.group);
        // The label bars all use channel 0's nozzles, so one call draws the whole row; without the
        // channel test every channel's call would repeat it.
        if (op.labelRow >= 0 && channel == 0) DrawLabelRow(op.labelRow, op.whiteRow);
    }
}

bool CKonicaHoriSmartTest::PrintsChannel(int channel) const {
    if (!CTestPrintBase::PrintsChannel(channel) || SkipsWhiteApart(channel)) return false;
    for (const SmartOp& op : OpsOf(*this)) {
        if (op.pass >= m_nPassNum) continue;
        if (op.bar != 0 && DrawsBar(channel, op.group)) return true;
        if (op.labelRow >= 0 && channel == 0 && m_nLabelBars > 0) return true;
    }
    return false;
}

int CKonicaHoriSmartTest::GetPassStep(int pass) {
    const int N = Nozzles() * Groups();
    const bool odd = pass % 2 == 1;
    if (Layout(4, 1)) {
        // The feed follows the pass, so a group's low and high bars print with no feed between
        // them. With N 2000, passes 1, 3, 5 and 7 feed 1000 rows each.
        if (pass <= 7) return odd ? N / 2 : 0;
        return pass <= 9 ? 0 : N;
    }
    if (Groups() == 2 && m_nMaxHeadLevel != 0) {
        if (pass <= 3) return odd ? N / 2 : 0;
        return pass <= 5 ? 0 : N;
    }
    if (Layout(6, 2)) {
        if (pass <= 15) return odd ? N / 3 : 0;
        return N;
    }
    if (Layout(3, 2)) {
        if (pass == 1 || pass == 3) return N / 3;
        if (pass == 5) return 2 * (N / 3);
        return pass <= 7 ? 0 : N;
    }
    return N;
}
