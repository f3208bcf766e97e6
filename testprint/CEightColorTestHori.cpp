/*
 * Prints vernier scales that compare each head with references printed by group 0 of channel 0. A
 * reference pass for each level, highest first, is followed by one pass of upper and one of lower
 * scales from the heads themselves. The drawing methods set the style, label mode and reference
 * flag, then DrawHeadScale sets the position and label for each head before the base class draws.
 * Since these are shared fields, each must be set before the scale it applies to.
 */
#include "testprint/CEightColorTestHori.h"

#include <algorithm>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/TestPrintTexts.h"

CEightColorTestHori::CEightColorTestHori(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : BracketVernierTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int L = m_nMaxHeadLevel;
    // Two passes for each level from 0 to L, then the upper and the lower pass: 2 * (L + 1) + 2.
    // DrawPassPattern relies on this count.
    m_nPassNum = L == 1 ? 6 : L == 2 ? 8 : L == 3 ? 10 : 4;
    const int d = m_nMultiplier = m_nBitsPerDot;
    m_nHalfTicks = 8;
    m_nTickPitch = d * Scaled(90);
    m_nShift = m_nVernierUnit * d;
    m_nBoxW = d * Scaled(30);
    m_nMargin = d * Scaled(20);
    m_nScaleGap = d * Scaled(120);
    m_nSpacing = 2 * m_nHalfTicks * m_nTickPitch + m_nBoxW + m_nScaleGap;
    m_nBarHalf = p.NewTestPicNotUse == 0 ? d * Scaled(8) : 0;
    // Heads under 512 nozzles take the narrow scales, so that the odd head
    // groups' scales stand on the head as well.
    m_bNarrow = p.HeadHoleNo < 512;
    if (m_bNarrow)
        m_Nozzles = {12, 24, 36, 48, 18, 42};
    else
        m_Nozzles = {24, 48, 72, 96, 36, 84};
    m_nX0 = m_nMargin;
    m_nEntries = p.ColorNo;
    task->m_nBytesPerRow = RowBytesOf(p.ColorNo, 10);
    task->m_bBoardGen3 = 0;
}

// Looks up the channel and group of a head index. On a false result *c and *j may already hold
// values that do not belong to a usable channel, so callers must test the result before using
// them.
bool CEightColorTestHori::HeadOf(int head, int* c, int* j) const {
    const auto& order = m_pParam->HeadArrayOrder;
    if (head < 0 || static_cast<std::size_t>(head) >= order.size()) return false;
    CGlobalParam::ParseIntPair(order[static_cast<std::size_t>(head)], *c, *j);
    return *c >= 0 && *c < m_pTask->m_nPlanes && *c < static_cast<int>(m_pTransfers.size());
}

int CEightColorTestHori::RowOf(int c, int j) const {
    // Odd head groups one row on; a further head of the channel whose group
    // is as odd on the head's level two rows on, so that no two heads'
    // brackets stand over one reference.
    CGlobalParam& p = *m_pParam;
    const int h = p.FindHeadIndex(c, j);
    const auto levelOf = [&p](int head) {
        return head >= 0 && head < static_cast<int>(p.HeadLevelList.size())
                   ? p.HeadLevelList[static_cast<std::size_t>(head)]
                   : 0;
    };
    // Counts the earlier groups of the same parity on the same level. If groups 0 to 3 of a
    // channel share one level they get rows 0, 1, 2 and 3; if group 2 stands on another level than
    // group 0, it goes back to row 0.
    int before = 0;
    for (int k = j % 2; k < j; k += 2)
        if (const int other = p.FindHeadIndex(c, k); other >= 0 && levelOf(other) == levelOf(h))
            ++before;
    return j % 2 + 2 * before;
}

int CEightColorTestHori::LastRow() const {
    int last = 0;
    for (int level = 0; level <= m_nMaxHeadLevel && level < kLevels; ++level)
        for (int head : m_HeadsByLevel[static_cast<std::size_t>(level)]) {
            int c = 0, j = 0;
            if (HeadOf(head, &c, &j)) last = std::max(last, RowOf(c, j));
        }
    return last;
}

std::string CEightColorTestHori::FitPlanToHeads() {
    // The last row of scales with its numbers and label on the head.
    const int last = LastRow();
    const int N = m_pParam->HeadHoleNo;
    // Rows the label needs beyond the base of its scale: with glyphs 40 high, 40 + 48 + 5 = 93 for
    // the narrow scales and 141 for the others.
    const int labelEnd = m_bNarrow ? m_nLabelGlyphH + m_Nozzles[3] + 5 : m_nLabelGlyphH + 101;
    // An empty string means the plan is accepted. Plans with rows 0 and 1 only are passed without
    // comparing them with the head.
    if (last < 2 || last * OddGroupBase() + labelEnd <= N) return {};
    // Every head of a channel on one head level has a row of scales of its own.
    return test_print_texts::Needs("HeadHoleNo", "≥ " + std::to_string(last * OddGroupBase() + labelEnd), N);
}

// Position and label come from head (c, j), while (drawChannel, drawGroup) does the printing. For
// references the two differ: the scale stands in the tested head's place and carries its label,
// but channel ref prints it.
void CEightColorTestHori::DrawHeadScale(int c, int j, int base, int drawChannel, int drawGroup) {
    m_nX0 = m_nMargin + c * m_nSpacing;
    m_nBase = base + RowOf(c, j) * OddGroupBase();
    m_nLabelChannel = c;
    m_nLabelDigit = j;
    DrawVernierScale(drawChannel, drawGroup);
}

void CEightColorTestHori::DrawLevelReferenceRow(int level, int base, int ref) {
    m_bReference = true;
    m_nStyle = kReference;
    m_nLabelMode = 2;
    if (level < 0 || level >= kLevels) return;
    const auto& heads = m_HeadsByLevel[static_cast<std::size_t>(level)];
    for (int head : heads) {
        int c = 0, j = 0;
        if (HeadOf(head, &c, &j)) DrawHeadScale(c, j, base, ref, 0);
    }
}

void CEightColorTestHori::DrawUpperRows(int base, int ref) {
    m_bReference = false;
    m_nStyle = kUpper;
    m_nLabelMode = 0;
    for (int level = 0; level <= m_nMaxHeadLevel && level < kLevels; ++level)
        for (int head : m_HeadsByLevel[static_cast<std::size_t>(level)]) {
            int c = 0, j = 0;
            // Leaves out the head that printed the references. DrawLowerRows makes no such
            // exception.
            if (HeadOf(head, &c, &j) && !(c == ref && j == 0)) DrawHeadScale(c, j, base, c, j);
        }
}

void CEightColorTestHori::DrawLowerRows(int base) {
    m_bReference = false;
    m_nStyle = kLower;
    m_nLabelMode = 1;
    for (int level = 0; level <= m_nMaxHeadLevel && level < kLevels; ++level)
        for (int head : m_HeadsByLevel[static_cast<std::size_t>(level)]) {
            int c = 0, j = 0;
            if (HeadOf(head, &c, &j)) DrawHeadScale(c, j, base, c, j);
        }
}

bool CEightColorTestHori::PrintsChannel(int channel) const {
    if (channel < 0 || channel >= m_pParam->ColorNo || m_nMaxHeadLevel > 3) return false;
    bool any = false;
    for (int level = 0; level <= m_nMaxHeadLevel && level < kLevels; ++level)
        for (int head : m_HeadsByLevel[static_cast<std::size_t>(level)]) {
            int c = 0, j = 0;
            if (!HeadOf(head, &c, &j)) continue;
            if (c == channel) return true;
            any = true;
        }
    // Channel 0 prints the references for every head, so it is needed even if none of the heads is
    // its own.
    return any && channel == 0;
}

// The channel argument is unused: each call draws the whole pass for all channels. With L = 2,
// passes 0, 2 and 4 draw the references of levels 2, 1 and 0, passes 1, 3 and 5 stay blank, 6
// draws the upper scales and 7 the lower.
void CEightColorTestHori::DrawPassPattern(int pass, int) {
    const int L = m_nMaxHeadLevel;
    if (L > 3) return;
    if (pass % 2 == 0 && pass / 2 <= L) {
        DrawLevelReferenceRow(L - pass / 2, 0, 0);
    } else if (pass == 2 * L + 2) {
        DrawUpperRows(0, 0);
    } else if (pass == 2 * L + 3) {
        DrawLowerRows(0);
    }
}

int CEightColorTestHori::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int L = m_nMaxHeadLevel;
    // Feeds come only between the reference passes, after the blank pass that follows each level
    // but the last. L = 2 feeds after passes 1 and 3, and the upper and lower scales then print
    // without a feed between them.
    if (L < 1 || L > 3 || pass % 2 == 0 || pass > 2 * L - 1) return 0;
    return p.GroupNo * p.HeadHoleNo / (L + 1);
}
