/*
 * Draws the bidirectional test of 2-bit jobs: reference lines from channel 0, then upper and lower
 * line parts of the heads, then labels. RowOf looks up the layout by head groups and head level,
 * and the constructor, the pass drawing, the label position and the refusal all follow that one
 * row. Outside the CWC row mode, head group g of channel c has line c * GroupNo + g, a numbering
 * that lines and labels share. The static drawers take the test object as a parameter, so another
 * test can use them with its own geometry.
 */
#include "testprint/CTwoBitTestBidiEffect.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKonicaTestBidiEffect.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintTexts.h"

namespace {

// What the passes of a (head groups, levels) layout draw.
enum class Part { Pair, Group, None };

struct TwoBitRow {
    int groups, level;
    int passes;
    Part part;
    int parts;       // line parts, at passes 2 + 4t (upper) and 3 + 4t (lower)
    int labelPass;
    int labelGroup;
};

// The pass count is 2 + 4 * parts + 1: the references and an empty pass, four passes for each
// part, then the labels. Two parts give 2 + 8 + 1 = 11, with the labels in pass 10.
constexpr TwoBitRow kRows[] = {
    {4, 1, 11, Part::Pair, 2, 10, 0},
    {2, 1, 11, Part::Group, 2, 10, 0},
    {6, 2, 15, Part::Pair, 3, 14, 2},
    {3, 2, 15, Part::Group, 3, 14, 1},
    {2, 0, 7, Part::Pair, 1, 6, 0},
    {1, 0, 7, Part::Pair, 1, 6, 0},
};

// Layouts not in the table end up here; Part::None makes the test refuse the job and draw nothing.
constexpr TwoBitRow kOther{0, 0, 11, Part::None, 0, -1, 0};

const TwoBitRow& RowOf(const CTestPrintBase& t) {
    for (const TwoBitRow& r : kRows)
        if (r.groups == t.m_pParam->GroupNo && r.level == t.m_nMaxHeadLevel) return r;
    return kOther;
}

}  // namespace

CTwoBitTestBidiEffect::CTwoBitTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale,
                                             int startX, const GlyphSet* glyphs)
    : BidiTestBase(host, task, scale, startX, glyphs, false) {
    const CGlobalParam& p = *m_pParam;
    // The floor of 1 keeps pitch and start column from collapsing to 0 when the task has no bits
    // per dot set.
    const int b = std::max(task->m_nBitsPerDot, 1);
    m_nPassNum = RowOf(*this).passes;
    m_Lines.pitch = b * Scaled(200);
    m_Lines.firstColumn = b * Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? b * Scaled(10) : 0;
    m_Lines.markStep = b;
    const int o = p.PrintHeadRowCWCMode == 1 ? p.GroupNo * m_nColourNum + 2 * p.WhiteColorNo
                                             : p.GroupNo * p.ColorNo;
    // The start column is as wide as the pitch, so this is the room for o lines in bits, turned
    // into bytes.
    task->m_nBytesPerRow = m_Lines.firstColumn * o / 8 + 40;
    // The bands are fixed with the job (every larger head takes the 512 row).
    if (p.HeadHoleNo >= 512) {
        m_Lines.SetBandsForHead(p.HeadHoleNo);
        m_nRefFirst = 0;
        m_nRefLast = p.HeadHoleNo - 1;
    } else {
        SetBands({128, 256, 320, 382});
    }
}

bool CTwoBitTestBidiEffect::Silent(int c) const {
    const CGlobalParam& p = *m_pParam;
    // With two whites these are channels 6 and 7.
    return p.ColorNo == 8 && p.GroupNo == 4 && m_nMaxHeadLevel == 1 && p.WhiteHeadVerPos != 0 &&
           c >= 8 - p.WhiteColorNo;
}

std::string CTwoBitTestBidiEffect::RefusalReason() const {
    return RowOf(*this).part == Part::None ? test_print_texts::NoPattern() : std::string();
}

int CTwoBitTestBidiEffect::LabelPass() const { return RowOf(*this).labelPass; }

int CTwoBitTestBidiEffect::LabelGroup() const { return RowOf(*this).labelGroup; }

void CTwoBitTestBidiEffect::DrawGroupUpperLines(int c, int t) {
    if (WhiteApart() && c >= m_nColourNum) return;
    bidi_lines::DrawBandsAB(*this, m_Lines, c, t, m_Lines.LineX(c * m_pParam->GroupNo + t));
}

void CTwoBitTestBidiEffect::DrawGroupLowerLines(int c, int t) {
    if (WhiteApart() && c >= m_nColourNum) return;
    bidi_lines::DrawBandsBC(*this, m_Lines, c, t, m_Lines.LineX(c * m_pParam->GroupNo + t));
}

void CTwoBitTestBidiEffect::DrawPair(BidiTestBase& test, int c, int t, bool upper) {
    const CGlobalParam& p = *test.m_pParam;
    if (p.PrintHeadRowCWCMode == 1) {
        CKonicaTestBidiEffect::DrawBidiLinePairCwc(test, test.m_Lines, c, t, upper);
        return;
    }
    if (test.WhiteApart() && c >= test.m_nColourNum) return;
    const int N = p.GroupNo;
    // Part t covers two neighbouring groups, so t = 1 draws groups 2 and 3. A job with a single
    // group has no group 1 and draws group 0 alone.
    for (int g : {2 * t, 2 * t + 1}) {
        if (t == 0 && g == 1 && N < 2) continue;
        const int x = test.m_Lines.LineX(c * N + g);
        if (upper) {
            bidi_lines::DrawBandsAB(test, test.m_Lines, c, g, x);
        } else {
            bidi_lines::DrawBandsBC(test, test.m_Lines, c, g, x);
        }
    }
}

void CTwoBitTestBidiEffect::DrawUpperLines(BidiTestBase& test, int c, int t) {
    DrawPair(test, c, t, true);
}

// Unlike DrawLowerLines this does not check the row mode, so the caller must already know that the
// CWC layout applies.
void CTwoBitTestBidiEffect::DrawLowerLinesCWC(BidiTestBase& test, int c, int t) {
    CKonicaTestBidiEffect::DrawBidiLinePairCwc(test, test.m_Lines, c, t, false);
}

void CTwoBitTestBidiEffect::DrawLowerLines(BidiTestBase& test, int c, int t) {
    DrawPair(test, c, t, false);
}

int CTwoBitTestBidiEffect::ReferenceLineCount(const BidiTestBase& test) {
    const CGlobalParam& p = *test.m_pParam;
    const int N = p.GroupNo;
    if (p.PrintHeadRowCWCMode == 1) return N * test.m_nColourNum + 2 * p.WhiteColorNo;
    // Four groups and six channels, two of them white and set apart, give 24 - 8 = 16 lines.
    return N * p.ColorNo - (p.WhiteHeadVerPos != 0 ? N * p.WhiteColorNo : 0);
}

void CTwoBitTestBidiEffect::DrawReferenceLines(BidiTestBase& test, int c, bool barsEveryColumn) {
    if (c != 0) return;
    const int m = ReferenceLineCount(test);
    // Works on a copy, so that a changed mark step does not stay behind in the test's own
    // geometry.
    BidiLineGeometry line = test.m_Lines;
    if (barsEveryColumn) line.markStep = 1;
    for (int i = 0; i < m; ++i)
        bidi_lines::DrawMarkedLine(test, line, 0, 0, line.LineX(i), test.m_nRefFirst, test.m_nRefLast);
}

void CTwoBitTestBidiEffect::DrawLabels(int c) {
    const CGlobalParam& p = *m_pParam;
    if (p.PrintHeadRowCWCMode == 1) {
        CKonicaTestBidiEffect::DrawBidiLabelsCwc(*this, m_Lines, c, m_dScale);
        return;
    }
    const int N = p.GroupNo;
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < p.ColorNo; ++i) {
        if ((WhiteApart() && i >= m_nColourNum) || Silent(i)) continue;
        // The line index must match the one the drawing methods pass to LineX, or the labels stand
        // at the wrong lines.
        for (int k = 0; k < N; ++k) labels.push_back(LineLabelOf(i * N + k, i, k, i, LabelGroup()));
    }
    DrawLineLabels(c, labels);
}

bool CTwoBitTestBidiEffect::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    if (c < 0 || c >= p.ColorNo || RowOf(*this).part == Part::None || Silent(c)) return false;
    return p.PrintHeadRowCWCMode == 1 || !(WhiteApart() && c >= m_nColourNum);
}

void CTwoBitTestBidiEffect::DrawPassPattern(int pass, int c) {
    const TwoBitRow& row = RowOf(*this);
    if (row.part == Part::None || Silent(c) || pass < 0 || pass >= m_nPassNum) return;
    if (pass == 0) {
        DrawReferenceLines(*this, c, false);
        return;
    }
    if (pass == row.labelPass) {
        DrawLabels(c);
        return;
    }
    // Integer division rounds towards zero, so without this check pass 1 would come out as t = 0
    // and draw lower lines.
    if (pass < 2) return;
    // Passes 2 to 5 belong to part 0 and 6 to 9 to part 1. Within a part the even passes draw the
    // upper lines and the odd ones the lower lines, so each set is drawn twice.
    const int t = (pass - 2) / 4;
    if (t >= row.parts) return;
    const bool upper = pass % 2 == 0;
    if (row.part == Part::Group) {
        if (upper) {
            DrawGroupUpperLines(c, t);
        } else {
            DrawGroupLowerLines(c, t);
        }
        return;
    }
    if (upper) {
        DrawUpperLines(*this, c, t);
    } else {
        DrawLowerLines(*this, c, t);
    }
}

int CTwoBitTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int NH = p.GroupNo * p.HeadHoleNo;
    // The feed follows the last pass of a part: four groups of 512 nozzles at level 1 give 2048 /
    // 2 = 1024 rows after pass 5. At levels 1 and 2 nothing is fed after the last part, so the
    // labels land on its rows.
    switch (m_nMaxHeadLevel) {
        case 0: return pass == 5 ? NH : 0;
        case 1: return pass == 5 ? NH / 2 : 0;
        case 2: return pass == 5 || pass == 9 ? NH / 3 : 0;
        default: return 0;
    }
}
