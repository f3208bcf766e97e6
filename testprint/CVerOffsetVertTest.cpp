/*
 * Prints overlapping short bars of the reference head and of the compared heads in pass 0, with
 * labels and a base line under them, and solid blocks for the offset channels in pass 1. The group
 * count chooses between a one-group and a two-group layout. For each layout a LabelRowPlan is
 * filled with the labels of all channels, and every drawing call rebuilds the same plan, so the
 * channels agree on label rows and base line. PreparePrint has to come first, since all positions
 * derive from the sizes it sets.
 */
#include "testprint/CVerOffsetVertTest.h"

#include <algorithm>
#include <string>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/HeadSizeRow.h"
#include "testprint/LabelRowPlan.h"
#include "testprint/TestPrintTexts.h"

namespace {

// The bar rows by head size: lines of a short bar (Nr) and their pitch (Gp),
// bars of a block (Nb) and their spacing (Sp).
struct BarRows {
    int headHoleNo;
    int rows, rowPitch, bars, barSpacing;
};

// The largest head has to stay last, because HeadSizesText marks the last row as the one that also
// covers larger heads.
constexpr BarRows kBarRows[] = {
    {128, 7, 8, 4, 13},
    {256, 10, 13, 6, 23},
    {512, 10, 13, 6, 23},
};

}  // namespace

bool CVerOffsetVertTest::HeadFits(int H) { return HeadSizeRow(kBarRows, H) != nullptr; }

std::string CVerOffsetVertTest::HeadSizesText() {
    std::string text;
    // Comparing addresses finds the last row, which gets the sign for "at least": the text reads
    // 128, 256, ≥ 512.
    for (const BarRows& r : kBarRows)
        text += (text.empty() ? "" : ", ") + std::string(&r == &kBarRows[std::size(kBarRows) - 1] ? "≥ " : "") +
                std::to_string(r.headHoleNo);
    return text;
}

CVerOffsetVertTest::CVerOffsetVertTest(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 2;
    if (p.ColorNo == 4) task->m_nBytesPerRow = Scaled(600);
    // Other channel counts leave the task's row width as it was.
    if (p.ColorNo == 5 || p.ColorNo == 6) task->m_nBytesPerRow = Scaled(720);
    // The bar rows are laid out for three head sizes (and the larger heads
    // that take the largest one's); any other head would put the labels and
    // base lines outside the head.
    if (!HeadFits(p.HeadHoleNo))
        m_strRefusal = test_print_texts::Needs("HeadHoleNo", HeadSizesText(), p.HeadHoleNo);
}

void CVerOffsetVertTest::PreparePrint() {
    // A head without a row is refused at construction and drawn with none.
    const BarRows* rows = HeadSizeRow(kBarRows, m_pParam->HeadHoleNo);
    // The all-zero row gives bars of no lines, so a null result is never dereferenced.
    const BarRows none{};
    const BarRows& r = rows != nullptr ? *rows : none;
    m_nBarLen = Scaled(400);
    m_nOverlap = Scaled(150);
    m_nGroupGap = Scaled(300);
    m_nRows = r.rows;
    m_nRowPitch = r.rowPitch;
    m_nFirstRow = 5;
    m_nBlockW = Scaled(400);
    m_nBars = r.bars;
    m_nBarSpacing = r.barSpacing;
    m_nFirstBar = 3;
    m_nBlockStart = 0;
    m_nBarExtra = 2;
    m_nSolidGap = Scaled(200);
    m_nSolidW = Scaled(800);
}

void CVerOffsetVertTest::DrawShortBar(int c, int g, int x) {
    // Ten lines at a pitch of 13 from nozzle 5 reach nozzle 9 * 13 + 5 = 122; the 128-nozzle head
    // ends at 6 * 8 + 5 = 53.
    for (int j = 0; j < m_nRows; ++j)
        Channel(c).DrawHorizontalLine(g, j * m_nRowPitch + m_nFirstRow, x, x + m_nBarLen);
}

LabelRowPlan CVerOffsetVertTest::OneGroupLabels() const {
    const int C = m_pParam->ColorNo;
    const int step = m_nBarLen - m_nOverlap;
    const int labelShift = (m_nBlockW - 8 * m_nLabelGlyphW) / 2;
    // Keeps one row pitch free under the labels for the base line: with 512 nozzles and a pitch of
    // 13 the limit is 498, and 498 + 13 = 511 is the last nozzle.
    LabelRowPlan plan(*this, LabelNozzle(), m_pParam->HeadHoleNo - 1 - m_nRowPitch, m_nBlockW);
    // Positions, channels and groups here repeat those DrawOneGroup draws with. If only one side
    // changes, the plan no longer describes the labels on the paper and the base line may cross
    // them.
    for (int i = 0; i < C; ++i) plan.AddLabel(2 * i * step + labelShift, Role(0), 0);
    for (int k = 0; k < C; ++k)
        if (k != Role(0)) plan.AddLabel((2 * k - 1) * step + labelShift, k, 0);
    return plan;
}

void CVerOffsetVertTest::DrawOneGroup(int k) {
    const int C = m_pParam->ColorNo;
    const int step = m_nBarLen - m_nOverlap;
    const int labelShift = (m_nBlockW - 8 * m_nLabelGlyphW) / 2;
    const LabelRowPlan labels = OneGroupLabels();
    const auto label = [&](int x) {
        labels.Draw(*this, k, 0, x + labelShift, k, 0);
    };
    if (k == Role(0)) {
        // The reference head repeats its bar every two steps, and the bar of channel k falls
        // between two of them. Unscaled, with a step of 250, the references cover 0 to 400 and 500
        // to 900, and channel 1 covers 250 to 650, overlapping each by 150.
        for (int i = 0; i < C; ++i) {
            DrawShortBar(k, 0, 2 * i * step);
            label(2 * i * step);
        }
    } else {
        DrawShortBar(k, 0, (2 * k - 1) * step);
        label((2 * k - 1) * step);
    }
    const int base = LabelNozzle() + m_nRowPitch + labels.Height();
    // Ends with the last reference bar: for 4 channels 150 + 7 * 250 = 1900, where the bar that
    // starts at 1500 ends.
    Channel(k).DrawHorizontalLine(0, base, 0, m_nOverlap + (2 * C - 1) * step);
}

LabelRowPlan CVerOffsetVertTest::TwoGroupLabels() const {
    const int C = m_pParam->ColorNo;
    const int step = m_nBarLen - m_nOverlap;
    // Width of one group's section: for 6 channels 150 + 5 * 250 = 1400, which is where the third
    // reference bar, starting at 1000, ends. The second group's section follows after m_nGroupGap,
    // at 1700.
    const int span = m_nOverlap + (C - 1) * step;  // Ls
    const int labelShift = (m_nBlockW - 8 * m_nLabelGlyphW) / 2;
    const int second = m_nGroupGap + span;
    // The base line follows the labels within the head.
    LabelRowPlan plan(*this, LabelNozzle(), m_pParam->HeadHoleNo - 1 - m_nRowPitch, m_nBlockW);
    for (int i = 0; i < C / 2; ++i) {
        plan.AddLabel(m_nBlockStart + 2 * i * step + labelShift, Role(0), 0);
        plan.AddLabel(m_nBlockStart + 2 * i * step + second + labelShift, Role(0), 1);
    }
    // A bar of a channel far down the list reaches the second group's
    // section, whose heads print the same rows: its label takes the next row.
    for (int k : m_NoOffsetChannels) {
        if (k == Role(0)) continue;
        const int t = m_nBlockStart + (2 * k - 1) * step;
        plan.AddLabel(t + labelShift, k, 0);
        plan.AddLabel(t + second + labelShift, k, 1);
    }
    return plan;
}

void CVerOffsetVertTest::DrawTwoGroups(int k) {
    const int C = m_pParam->ColorNo;
    const int step = m_nBarLen - m_nOverlap;
    const int span = m_nOverlap + (C - 1) * step;  // Ls
    const int labelShift = (m_nBlockW - 8 * m_nLabelGlyphW) / 2;
    const int h0 = m_nBlockStart;
    const bool inZ0 = std::find(m_NoOffsetChannels.begin(), m_NoOffsetChannels.end(), k) !=
                      m_NoOffsetChannels.end();
    const LabelRowPlan labels = TwoGroupLabels();
    const auto label = [&](int g, int x, int digit) {
        labels.Draw(*this, k, g, x + labelShift, k, digit);
    };
    if (k == Role(0)) {
        for (int i = 0; i < static_cast<int>(m_NoOffsetChannels.size()); ++i) {
            DrawShortBar(k, 0, h0 + 2 * i * step);
            DrawShortBar(k, 1, h0 + 2 * i * step + m_nGroupGap + span);
        }
        for (int i = 0; i < C / 2; ++i) {
            label(0, h0 + 2 * i * step, 0);
            label(1, h0 + 2 * i * step + m_nGroupGap + span, 1);
        }
    } else if (inZ0) {
        const int t = h0 + (2 * k - 1) * step;
        DrawShortBar(k, 0, t);
        DrawShortBar(k, 1, t + m_nGroupGap + span);
        label(0, t, 0);
        label(1, t + m_nGroupGap + span, 1);
    } else {
        // Offset channels have no bars in this layout; they are compared in the solid blocks of
        // pass 1.
        return;
    }
    const int base = LabelNozzle() + m_nRowPitch + labels.Height();
    Channel(k).DrawHorizontalLine(0, base, h0, h0 + span);
    Channel(k).DrawHorizontalLine(1, base, h0 + span + m_nGroupGap, h0 + 2 * span + m_nGroupGap);
}

void CVerOffsetVertTest::DrawSolidBlocks(int k) {
    const CGlobalParam& p = *m_pParam;
    const int rows = p.HeadHoleNo * p.GroupNo;
    const int pitch = m_nSolidGap + m_nSolidW;
    // Blocks are placed by position in the offset list, not by channel number, so they follow each
    // other without holes. Unscaled, block 1 starts at 1000: the reference covers 1050 to 1750 and
    // the offset channel 1000 to 1799, which leaves a rim of about 50 dots on both sides. The
    // inset of 50 is not scaled.
    for (int i = 0; i < static_cast<int>(m_OffsetChannels.size()); ++i) {
        const int x = i * pitch;
        if (k == Role(0))
            for (int r = 0; r < rows; ++r)
                Channel(k).DrawHorizontalLineRaw(r, x + 50, x + m_nSolidW - 50);
        // Raw rows run through all groups, so the block is as high as all heads of the channel
        // together.
        if (k == m_OffsetChannels[static_cast<std::size_t>(i)])
            for (int r = 0; r < rows; ++r) Channel(k).DrawHorizontalLineRaw(r, x, x + m_nSolidW - 1);
    }
}

void CVerOffsetVertTest::DrawPassPattern(int pass, int k) {
    if (pass == 1) {
        DrawSolidBlocks(k);
        return;
    }
    if (pass != 0) return;
    if (m_pParam->GroupNo == 1)
        DrawOneGroup(k);
    else if (m_pParam->GroupNo >= 2)
        DrawTwoGroups(k);
}

int CVerOffsetVertTest::GetPassStep(int pass) {
    // With 2 groups of 512 nozzles the feed is 2058 rows plus the lead, which keeps the solid
    // blocks clear of the bars; nothing is fed after pass 1.
    const CGlobalParam& p = *m_pParam;
    // Past the pass's rows and the heads' lead.
    return pass == 0 ? 2 * p.GroupNo * p.HeadHoleNo + 10 + MostLeadRows() : 0;
}
