/*
 * Prints the bidirectional test in seven passes: reference lines in pass 0, nothing in pass 1,
 * upper lines in 2 and 4, lower lines in 3 and 5, labels in 6. Only pass 5 feeds, so passes 0 to 5
 * share the same rows and the labels come after them. The line positions in m_Lines are set by the
 * constructor, the bands by PreparePrint.
 */
#include "testprint/CxWhiteTestBidiEffect.h"

#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKtTestBidiEffect.h"

CxWhiteTestBidiEffect::CxWhiteTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale,
                                             int startX, const GlyphSet* glyphs)
    : BidiTestBase(host, task, scale, startX, glyphs, true) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 7;
    m_Lines.pitch = Scaled(300);
    m_Lines.firstColumn = Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    // A ColorNo without a case keeps the row width the task came with.
    switch (p.ColorNo) {
        case 5: task->m_nBytesPerRow = Scaled(500); break;
        case 6: case 10: task->m_nBytesPerRow = Scaled(600); break;
        case 7: task->m_nBytesPerRow = Scaled(700); break;
        case 8: task->m_nBytesPerRow = Scaled(750); break;
        default: break;
    }
}

void CxWhiteTestBidiEffect::PrepareBands(BidiTestBase& t) { t.SetBands({128, 256, 382, 512}); }

void CxWhiteTestBidiEffect::PreparePrint() { PrepareBands(*this); }

void CxWhiteTestBidiEffect::DrawReferenceLines(BidiTestBase& t, int c) {
    if (c != 0) return;
    const CGlobalParam& p = *t.m_pParam;
    const int N = p.GroupNo;
    int m = N * (p.WhiteHeadVerPos != 0 ? t.m_nColourNum : p.ColorNo);
    // With GroupNo 1 and four channels, m goes from 4 to 8 and places 0, 2, 4 and 6 are drawn;
    // with GroupNo 2, m is 8 and all of 0 to 7 are.
    const int step = N == 1 ? 2 : 1;
    if (N == 1) m *= 2;
    for (int i = 0; i < m; i += step) t.DrawReferenceLine(i, true);
}

// Every channel's labels of its first two heads beside their lines, each
// drawn by its own channel.
void CxWhiteTestBidiEffect::DrawLabels(int c) {
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < m_pParam->ColorNo; ++i) {
        // Places follow the numbering of the reference lines, two per channel: channel 3 takes
        // places 6 and 7.
        labels.push_back(LineLabelOf(2 * i, i, 0, i, 0));
        if (m_pParam->GroupNo >= 2) labels.push_back(LineLabelOf(2 * i + 1, i, 1, i, 1));
    }
    DrawLineLabels(c, labels);
}

void CxWhiteTestBidiEffect::DrawPassPattern(int pass, int c) {
    switch (pass) {
        case 0: DrawReferenceLines(*this, c); break;
        case 2: case 4: CKtTestBidiEffect::DrawUpperLines(*this, m_Lines, c); break;
        case 3: case 5: CKtTestBidiEffect::DrawLowerLines(*this, m_Lines, c); break;
        case 6: DrawLabels(c); break;
        default: break;
    }
}

int CxWhiteTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // The labels past the lines' rows and the heads' lead.
    return pass == 5 ? p.GroupNo * p.HeadHoleNo + MostLeadRows() : 0;
}
