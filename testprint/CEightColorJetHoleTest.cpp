/*
 * Draws a nozzle check in which each printed head gets a labelled block of dashes. The constructor
 * turns the configuration into block sizes, gaps and the task's row width. DrawPassPattern then
 * decides which pass a channel belongs to and, for each of its heads, sets m_nBlockX and the
 * partner channel and group before it calls the block drawing. The drawing methods read those
 * fields instead of taking them as arguments, so they must be set first. GetPassStep gives the
 * feed between the passes when there are two.
 */
#include "testprint/CEightColorJetHoleTest.h"

#include <algorithm>
#include <cmath>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/VernierPlacement.h"

namespace {

// An odd column moves one to the right, 7 to 8, and an even one stays. Testing against 0 also
// catches negative odd values, whose remainder is -1.
int Even(int x) { return x % 2 != 0 ? x + 1 : x; }

}  // namespace

CEightColorJetHoleTest::CEightColorJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                               int startX, const GlyphSet* glyphs)
    : JetHoleTestBase(host, task, scale, startX, glyphs, true) {
    const CGlobalParam& p = *m_pParam;
    const bool debug = p.IsDebug == 1;
    const int b = Bits();
    const int w = m_nLabelGlyphW;
    m_nPassNum = LaterHeadsApart() ? 2 : 1;
    m_nDashLen = b * Scaled(debug ? 60 : 80);
    m_nBlockW = debug ? b * Scaled(240) : 0;
    // Outside the diagnostic form the gap is the label box of 8 * w columns plus a fifth: w = 4
    // gives 38 columns for a box of 32.
    m_nChannelGap = debug ? b * Scaled(80) : static_cast<int>(1.2 * 8 * w);
    m_nDashGap = b * Scaled(2);
    // With more levels than groups the division gives 0; the floor of 1 keeps the group loop in
    // DrawPassPattern running and the level shift from vanishing.
    m_nGroupsPerLevel = std::max(p.GroupNo / (m_nMaxHeadLevel + 1), 1);
    m_nLevelShift = m_nGroupsPerLevel * BlockPitch();
    m_nCrossSize = Scaled(50);
    m_nCrossFirst = m_nCrossSize / 2 + 5;
    // Four spacings separate the five marks. With 512 nozzles and a cross size of 50 the first
    // centre is row 30, the spacing 113 and the last centre row 482, whose arm ends at row 506,
    // still on the head.
    m_nCrossSpacing = (p.HeadHoleNo - 2 * m_nCrossFirst) / 4;

    std::size_t most = 0;
    for (const std::vector<int>& heads : m_HeadsByLevel) most = std::max(most, heads.size());
    const int m = static_cast<int>(most);
    const int u = BlockSize(), s = m_nChannelGap, n = m_nGroupsPerLevel;
    long width = 0;
    // The n * BlockPitch() in both widths is the room for the odd levels' shift to the right.
    if (p.WhiteHeadVerPos == 0 || AnyWhiteOnColourRows()) {
        width = static_cast<long>(m) * u + (m - 1L) * s + b * m_nCrossSize + n * BlockPitch();
    } else {
        // White heads that stand apart reuse the colour heads' columns, so they take no width: 12
        // heads on the fullest level, two whites and n = 2 leave 8 blocks.
        const int m2 = std::max(m - p.WhiteColorNo * n, 1);
        width = static_cast<long>(m2) * u + (m2 - 1L) * s + n * BlockPitch();
    }
    if (!debug) width += static_cast<int>(8 * w * 1.5);
    // A width under 8 counts as 8, so a row has at least 11 bytes.
    task->m_nBytesPerRow = static_cast<int>(std::max(width, 8L) / 8 + 10);
}

void CEightColorJetHoleTest::DrawJetHoleBlock(int c, int k) {
    // The label right after the dashes, its box clear of the last dash
    // column.
    const int x = m_nBlockX + 3 * m_nDashGap + 4 * m_nDashLen;
    DrawDashes(c, k);
    DrawBlockLabel(c, k, x, x + 8 * m_nLabelGlyphW - 1, LabelGroup(c, k));
}

// Uses the same IsDebug test that gave m_nBlockW its width in the constructor, so the solid block
// is drawn only when room was planned for it. In the one-bit form the label box starts at the
// solid block's column and spans e columns, and the cross marks begin 2 * g past its end.
void CEightColorJetHoleTest::DrawJetHoleBlockDebug(int c, int k) {
    if (m_pParam->IsDebug != 1) {
        DrawJetHoleBlock(c, k);
        return;
    }
    if (Bits() > 1) {
        DrawGreyJetHoleBlock(c, k);
        return;
    }
    const int d = m_nDashLen, g = m_nDashGap, e = m_nBlockW;
    DrawDashes(c, k);
    DrawSolid(c, k, m_nBlockX + 3 * g + 4 * d, e);
    DrawCrossMarks(c, k, m_nBlockX + 5 * g + 4 * d + e - 1, false);
    DrawBlockLabel(c, k, m_nBlockX + 3 * g + 4 * d, m_nBlockX + 3 * g + 4 * d + e - 1,
                   LabelGroup(c, k));
}

void CEightColorJetHoleTest::DrawPassPattern(int pass, int channel) {
    CGlobalParam& p = *m_pParam;
    // The heads that print later draw in the second pass: the feed before it
    // brings the rows the first pass printed under them.
    const int lag = vernier_placement::LagRows(*this, channel, 0);
    // Each channel draws in exactly one pass. LaterHeadsApart() has to be part of the test:
    // without it a channel with a positive lag would wait for pass 1 in a job that has only pass
    // 0.
    if (pass != (LaterHeadsApart() && lag > 0 ? 1 : 0)) return;
    const int C = m_nColourNum, n = m_nGroupsPerLevel, pitch = BlockPitch();
    const bool white = channel >= C;
    for (int l = 0; l <= m_nMaxHeadLevel; ++l) {
        for (int k = 0; k < n; ++k) {
            const int group = l * n + k;
            if (p.PrintHeadRowCWCMode == 1) {
                // In this mode whites print on level 1 only and colours on levels 0 and 2. The
                // blocks here are drawn without looking the head up first.
                if (l > 2 || (l == 1) != white) continue;
                m_nBlockX = ((white ? channel - C : channel) * n + k) * pitch;
                m_nPartnerChannel = white ? C : 0;
                m_nPartnerGroup = 2 * l;
            } else {
                const bool apart = white && WhiteApartAt(channel, group);
                // A head the layout does not have, or one merged into its
                // partner, prints no block of its own.
                const int head = p.FindHeadIndex(channel, group);
                if (head < 0) continue;
                const auto second = static_cast<std::size_t>(2 * head + 1);
                if (second >= p.MergeBit.size() || p.MergeBit[second] < 0) continue;
                // Whites that stand apart count from C again and so land on the colour columns:
                // with C = 4 and n = 2, channel 5 at k = 1 starts at 3 pitches, as channel 1 does.
                m_nBlockX = ((apart ? channel - C : channel) * n + k) * pitch;
                if (l % 2 == 1) m_nBlockX += m_nLevelShift;
                m_nPartnerChannel = apart ? C : 0;
                // The partner is the first head of the same level in channel 0, or in the first
                // white channel. That head is its own partner, so its cross marks are drawn twice
                // in the same place.
                m_nPartnerGroup = l * n;
            }
            DrawJetHoleBlockDebug(channel, group);
        }
    }
}

bool CEightColorJetHoleTest::WhiteApartAt(int c, int k) const {
    const int C = m_nColourNum;
    // The first test also keeps c - C from going negative in the level comparison.
    return c >= C && m_pParam->WhiteHeadVerPos != 0 && !SameHeadLevel(c, k, c - C, k);
}

bool CEightColorJetHoleTest::AnyWhiteOnColourRows() const {
    CGlobalParam& p = *m_pParam;
    // False here does not mean that the whites stand apart: the constructor tests WhiteHeadVerPos
    // == 0 itself before it asks.
    if (p.WhiteHeadVerPos == 0 || p.PrintHeadRowCWCMode == 1) return false;
    for (int c = m_nColourNum; c < p.ColorNo; ++c)
        for (int k = 0; k < p.GroupNo; ++k)
            if (p.FindHeadIndex(c, k) >= 0 && !WhiteApartAt(c, k)) return true;
    return false;
}

bool CEightColorJetHoleTest::LaterHeadsApart() const {
    const CGlobalParam& p = *m_pParam;
    return p.WhiteColorNo >= 1 && p.WhiteHeadVerPos != 0 && p.ColorNo > p.WhiteColorNo;
}

int CEightColorJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int last = m_nPassNum - 1;
    if (pass < last) {
        // The lead's rows as planned and as the pulses move the media: a
        // feed the model's step corrections shorten (the machine's slip they
        // make up for aside) would land the later heads' first rows before
        // the job's.
        const int lead = MostLeadRows();
        const long moved = std::lround(RowsOfPulses(PassStepToDevice(lead)));
        // Only a shortfall is made up: a lead of 100 rows that the pulses turn into 97 feeds 103,
        // while one they turn into 101 stays at 100.
        return lead + static_cast<int>(std::max(lead - moved, 0L));
    }
    // A single-pass job comes straight here, since its pass 0 is already the last.
    return pass == last && p.PrintVer == 5 ? p.HeadHoleNo * p.GroupNo : 0;
}

void CEightColorJetHoleTest::DrawCrossMarks(int c, int k, int m, bool evenColumns) {
    CGlobalParam& p = *m_pParam;
    const int head = p.FindHeadIndex(c, k);
    const auto uh = static_cast<std::size_t>(head);
    if (head < 0 || uh >= p.IsPrinted.size() || p.IsPrinted[uh] != 1) return;
    // The partner test reads the head group number as a head index.
    const auto second = static_cast<std::size_t>(2 * k + 1);
    if (k < 0 || second >= p.MergeBit.size() || p.MergeBit[second] < 0) return;
    // A partner that prints in the other pass has its own marks there.
    const bool partner = !LaterHeadsApart() || vernier_placement::LagRows(*this, m_nPartnerChannel, 0) ==
                                                   vernier_placement::LagRows(*this, c, 0);
    for (int i = 0; i < m_nCrossCount; ++i) {
        const int y = m_nCrossFirst + i * m_nCrossSpacing;
        DrawCross(c, k, m, y, evenColumns);
        if (partner) DrawCross(m_nPartnerChannel, m_nPartnerGroup, m, y, evenColumns);
    }
}

// Draws a cross with a square frame about half its size around the centre. For m = 100, y = 30 and
// one bit, with a size of 50, the arms cross at column 124 and the frame spans columns 112 to 136
// and rows 17 to 41.
void CEightColorJetHoleTest::DrawCross(int c, int g, int m, int y, bool evenColumns) {
    if (c < 0 || c >= static_cast<int>(m_pTransfers.size())) return;
    CDataTransfer& rows = Channel(c);
    const int a = m_nCrossSize;
    const int A = Bits() * a;
    const auto col = [&](int x) { return evenColumns ? Even(x) : x; };
    rows.DrawHorizontalLine(g, y, m, m + A - 1);
    rows.DrawVerticalLine(g, col((2 * m + A - 1) / 2), y - a / 2, y + a / 2 - 1);
    const int dx = A - 1;
    const int top = y - a / 2;
    const int dy = (y + a / 2 - 1) - top;
    const int n1 = top + dy / 4, n2 = top + 3 * dy / 4;
    const int x1 = m + dx / 4, x2 = m + 3 * dx / 4;
    rows.DrawHorizontalLine(g, n1, x1, x2);
    rows.DrawHorizontalLine(g, n2, x1, x2);
    rows.DrawVerticalLine(g, col(x1), n1, n2);
    rows.DrawVerticalLine(g, col(x2), n1, n2);
}
