#include "testprint/CPolarisTestBidiEffect.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CPolarisTestBidiEffect::CPolarisTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale,
                                               int startX, const GlyphSet* glyphs)
    : BidiTestBase(host, task, scale, startX, glyphs, true) {
    const CGlobalParam& p = *m_pParam;
    const int N = p.GroupNo;
    m_nPassNum = 7;
    m_Lines.pitch = Scaled(200);
    m_Lines.firstColumn = Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    if (p.ColorNo == 6)
        task->m_nBytesPerRow = N == 1 ? Scaled(400) : N == 2 || N == 4 ? Scaled(500) : Scaled(700);
    if (p.ColorNo == 4)
        task->m_nBytesPerRow = N == 1 ? Scaled(200) : N == 2 ? Scaled(350) : Scaled(500);
    // Larger layouts draw a reference line for every head: the job holds them.
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, m_Lines.RowBytes(N * p.ColorNo));
}

// The family's bands are those of 256-nozzle heads in one, two or four
// head groups; other layouts take bands scaled to their heads.
void CPolarisTestBidiEffect::PreparePrint() {
    const int N = m_pParam->GroupNo;
    if (N == 1 || N == 2 || N == 4) {
        SetBands({256});
    } else {
        SetBands({});
    }
}

int CPolarisTestBidiEffect::LineGroups() const {
    const int N = m_pParam->GroupNo;
    return N >= 4 ? 4 : N >= 2 ? 2 : 1;
}

void CPolarisTestBidiEffect::DrawReferenceLines(int c) {
    if (c != 0) return;
    const CGlobalParam& p = *m_pParam;
    for (int i = 0; i < p.GroupNo * p.ColorNo; ++i) DrawReferenceLine(i, true);
}

void CPolarisTestBidiEffect::DrawUpperLines(int c) {
    const int N = m_pParam->GroupNo;
    for (int k = 0; k < LineGroups(); ++k)
        bidi_lines::DrawBandsAB(*this, m_Lines, c, k, m_Lines.LineX(c * N + k));
}

void CPolarisTestBidiEffect::DrawLowerLines(int c) {
    const int N = m_pParam->GroupNo;
    for (int k = 0; k < LineGroups(); ++k)
        bidi_lines::DrawBandsBC(*this, m_Lines, c, k, m_Lines.LineX(c * N + k));
}

// Every channel's labels, each drawn by its own channel into its own head.
void CPolarisTestBidiEffect::DrawLabels(int c) {
    const int N = m_pParam->GroupNo;
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < m_pParam->ColorNo; ++i)
        for (int k = 0; k < LineGroups(); ++k) labels.push_back(LineLabelOf(i * N + k, i, k, i, k));
    DrawLineLabels(c, labels);
}

void CPolarisTestBidiEffect::DrawPassPattern(int pass, int c) {
    switch (pass) {
        case 0: DrawReferenceLines(c); break;
        case 2: case 4: DrawUpperLines(c); break;
        case 3: case 5: DrawLowerLines(c); break;
        case 6: DrawLabels(c); break;
        default: break;
    }
}

int CPolarisTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // The labels past the lines' rows and the heads' lead.
    return pass == 5 ? p.GroupNo * p.HeadHoleNo + MostLeadRows() : 0;
}
