/*
 * Prints reference lines, then upper and lower lines twice over them, then labels. Reference,
 * tested lines and labels share one numbering, channel times head groups plus group, so changing
 * it in one place would pull them apart. The white layout puts two passes in front for the white
 * reference, which moves the rest of the sequence, and the feeds of GetPassStep, along with it.
 */
#include "testprint/CRowCrossTestBidiEffect.h"

#include <algorithm>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CxWhiteTestBidiEffect.h"

CRowCrossTestBidiEffect::CRowCrossTestBidiEffect(TestPrintHost* host, TaskItem* task,
                                                 double scale, int startX, const GlyphSet* glyphs)
    : BidiTestBase(host, task, scale, startX, glyphs, false) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = WhiteLayout() ? 9 : 7;
    m_Lines.pitch = Scaled(300);
    m_Lines.firstColumn = Scaled(200);
    m_Lines.markWidth = 0;
    if (p.GroupNo == 4) task->m_nBytesPerRow = Scaled(600);
    if (p.GroupNo == 8) task->m_nBytesPerRow = Scaled(1000);
    // A line for every head (every second place with one head group): the
    // job holds the last channel's.
    const int lines = p.GroupNo == 1 ? 2 * p.ColorNo - 1 : p.GroupNo * p.ColorNo;
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, m_Lines.RowBytes(lines));
}

void CRowCrossTestBidiEffect::PreparePrint() { CxWhiteTestBidiEffect::PrepareBands(*this); }

bool CRowCrossTestBidiEffect::WhiteLayout() const {
    const CGlobalParam& p = *m_pParam;
    // Narrower than Skipped(), which leaves out channels from m_nColourNum on at any colour count
    // once WhiteHeadVerPos is set. Eight colours can thus skip whites and still run the 7-pass
    // sequence.
    return (p.ColorNo == 5 || p.ColorNo == 7) && p.WhiteHeadVerPos != 0;
}

bool CRowCrossTestBidiEffect::Skipped(int c) const {
    return m_pParam->WhiteHeadVerPos != 0 && c >= m_nColourNum;
}

bool CRowCrossTestBidiEffect::PrintsChannel(int c) const {
    return c >= 0 && c < m_pParam->ColorNo && !Skipped(c);
}

void CRowCrossTestBidiEffect::DrawReferenceLines(int c) {
    CxWhiteTestBidiEffect::DrawReferenceLines(*this, c);
}

void CRowCrossTestBidiEffect::DrawWhiteReferenceLines(int c) {
    const int white = Role(6);
    // Called for every channel, but only channel 0 draws, so the lines come once; a layout without
    // that role has a negative index and gets none.
    if (c != 0 || white < 0) return;
    const int N = m_pParam->GroupNo;
    // These are the line numbers the white channel itself would have: channel 4 with 4 groups
    // gives 16 to 19.
    for (int k = 0; k < N; ++k) DrawReferenceLine(N * white + k, false);
}

void CRowCrossTestBidiEffect::DrawUpperLines(int c) {
    if (Skipped(c)) return;
    const int N = m_pParam->GroupNo;
    for (int k = 0; k < N; ++k) bidi_lines::DrawBandsAB(*this, m_Lines, c, k, m_Lines.LineX(c * N + k));
}

void CRowCrossTestBidiEffect::DrawLowerLines(int c) {
    if (Skipped(c)) return;
    const int N = m_pParam->GroupNo;
    for (int k = 0; k < N; ++k) bidi_lines::DrawBandsBC(*this, m_Lines, c, k, m_Lines.LineX(c * N + k));
}

// Every head's label beside its line, each drawn by its own channel.
void CRowCrossTestBidiEffect::DrawLabels(int c) {
    if (Skipped(c)) return;
    const int N = m_pParam->GroupNo;
    std::vector<bidi_lines::LineLabel> labels;
    // The list holds the labels of all printing channels, whichever channel is being drawn, so
    // DrawLineLabels gets the full row each time.
    for (int i = 0; i < m_pParam->ColorNo; ++i)
        if (!Skipped(i))
            for (int k = 0; k < N; ++k) labels.push_back(LineLabelOf(i * N + k, i, k, i, k));
    DrawLineLabels(c, labels);
}

void CRowCrossTestBidiEffect::DrawPassPattern(int pass, int c) {
    if (!WhiteLayout()) {
        switch (pass) {
            case 0: DrawReferenceLines(c); break;
            // Passes 2 to 5 have no feed between them, so the repeated upper and lower lines fall
            // on the paper position of the reference lines.
            case 2: case 4: DrawUpperLines(c); break;
            case 3: case 5: DrawLowerLines(c); break;
            case 6: DrawLabels(c); break;
            default: break;
        }
        return;
    }
    switch (pass) {
        // Pass 1 draws nothing here; it carries the feed that sets the white reference apart from
        // the rest.
        case 0: DrawWhiteReferenceLines(c); break;
        case 2: DrawReferenceLines(c); break;
        case 4: case 6: DrawUpperLines(c); break;
        case 5: case 7: DrawLowerLines(c); break;
        case 8: DrawLabels(c); break;
        default: break;
    }
}

// The Kt bidirectional test's feed: a channel's height after the white
// reference and after the last lines, or after the lines alone.
int CRowCrossTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int NG = p.HeadHoleNo * p.GroupNo;
    // With 512 nozzles and 4 groups both feeds are 2048; the one after pass 7 gives the labels of
    // pass 8 fresh paper.
    if (WhiteLayout()) return pass == 1 || pass == 7 ? NG : 0;
    return pass == 5 ? NG : 0;
}
