/*
 * Prints lines in separate passes on the same rows, so that an offset between the passes shows as
 * a break in a line. The reference colour first draws a ruler, then each channel adds its upper
 * lines on even passes and its lower lines on odd ones, at the same columns. PreparePrint sets the
 * bands these lines use. The labels come last, after a feed. White heads that stand apart get
 * reference lines of their own and a longer schedule when there are 5 or 7 colours.
 */
#include "testprint/CKtTestBidiEffect.h"

#include <algorithm>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

namespace {

// Whether channel c is a white channel whose heads stand apart from the
// colours' (it prints no lines of its own).
bool WhiteApart(const CTestPrintBase& t, int c) {
    return t.m_pParam->WhiteHeadVerPos != 0 && c >= t.m_nColourNum;
}

}  // namespace

CKtTestBidiEffect::CKtTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale,
                                     int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    // The two extra passes hold the white reference lines and the feed after them; the count must
    // match the schedule in DrawPassPattern.
    m_nPassNum = WhiteLayout() ? 9 : 7;
    m_Lines.pitch = Scaled(300);
    m_Lines.firstColumn = Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    switch (p.ColorNo) {
        case 4: case 8: task->m_nBytesPerRow = Scaled(450); break;
        case 5: task->m_nBytesPerRow = Scaled(500); break;
        case 6: case 10: task->m_nBytesPerRow = Scaled(600); break;
        case 7: task->m_nBytesPerRow = Scaled(700); break;
        default: break;
    }
    // The reference lines (one per head, two per channel with one head
    // group) and each channel's pair: the job holds the last of them.
    const int lines =
        p.GroupNo == 1 ? 2 * p.ColorNo - 1 : std::max(p.GroupNo, 2) * p.ColorNo;
    // The table above is only a minimum, and a colour count it lacks starts from the width the
    // task came with.
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, m_Lines.RowBytes(lines));
}

bool CKtTestBidiEffect::WhiteLayout() const {
    const CGlobalParam& p = *m_pParam;
    return (p.ColorNo == 5 || p.ColorNo == 7) && p.WhiteHeadVerPos != 0;
}

void CKtTestBidiEffect::PreparePrint() { m_Lines.SetBandsForHead(m_pParam->HeadHoleNo); }

void CKtTestBidiEffect::DrawReferenceLines(int c) {
    const CGlobalParam& p = *m_pParam;
    if (c != Role(0)) return;
    // Whites that stand apart are left out of the ruler.
    const int D = p.WhiteHeadVerPos != 0 ? m_nColourNum : p.ColorNo;
    const int N = p.HeadHoleNo;
    if (p.GroupNo == 1) {
        for (int i = 0; i < 2 * D; i += 2)
            bidi_lines::DrawMarkedLine(*this, m_Lines, c, 0, m_Lines.LineX(i), 0, N - 1);
        return;
    }
    for (int i = 0; i < p.GroupNo * D; ++i)
        bidi_lines::DrawMarkedLine(*this, m_Lines, c, 0, m_Lines.LineX(i), 0, N - 1);
}

void CKtTestBidiEffect::DrawWhiteReferenceLines(int c) {
    const CGlobalParam& p = *m_pParam;
    if (c != Role(0) || Role(6) < 0) return;
    for (int i = 0; i < p.GroupNo; ++i)
        bidi_lines::DrawMarkedLine(*this, m_Lines, c, 0, m_Lines.LineX(i + p.GroupNo * Role(6)), 0,
                                   p.HeadHoleNo - 1);
}

void CKtTestBidiEffect::DrawUpperLines(CTestPrintBase& t, const BidiLineGeometry& b, int c) {
    if (WhiteApart(t, c)) return;
    // Upper and lower lines share their columns and both cover band B, where the two passes can be
    // compared directly.
    bidi_lines::DrawBandsAB(t, b, c, 0, b.LineX(2 * c));
    if (t.m_pParam->GroupNo >= 2) bidi_lines::DrawBandsAB(t, b, c, 1, b.LineX(2 * c + 1));
}

void CKtTestBidiEffect::DrawLowerLines(CTestPrintBase& t, const BidiLineGeometry& b, int c) {
    if (WhiteApart(t, c)) return;
    bidi_lines::DrawBandsBC(t, b, c, 0, b.LineX(2 * c));
    if (t.m_pParam->GroupNo >= 2) bidi_lines::DrawBandsBC(t, b, c, 1, b.LineX(2 * c + 1));
}

void CKtTestBidiEffect::DrawLabels(int c) {
    const CGlobalParam& p = *m_pParam;
    if (WhiteApart(*this, c)) return;
    // Every channel's labels, so that each channel lays the same rows: a
    // label of two digits is wider than the line pitch leaves it, and then
    // takes turns with a row further in.
    const int shift = 4 * m_nLabelGlyphW + Scaled(20);
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < p.ColorNo; ++i) {
        if (WhiteApart(*this, i)) continue;
        labels.push_back({m_Lines.LineX(2 * i) - shift, i, 0, i, 0});
        if (p.GroupNo >= 2) labels.push_back({m_Lines.LineX(2 * i + 1) - shift, i, 1, i, 1});
    }
    bidi_lines::DrawLabels(*this, labels, c, p.HeadHoleNo - m_nLabelGlyphH - 5, 5);
}

bool CKtTestBidiEffect::PrintsChannel(int c) const {
    return c >= 0 && c < m_pParam->ColorNo && !WhiteApart(*this, c);
}

void CKtTestBidiEffect::DrawPassPattern(int pass, int channel) {
    // Pass 1 draws nothing, which keeps the upper lines on even passes and the lower ones on odd.
    // On a carriage that alternates its direction the two therefore print on opposite strokes.
    // Each pair is laid down twice.
    if (!WhiteLayout()) {
        switch (pass) {
            case 0: DrawReferenceLines(channel); break;
            case 2: case 4: DrawUpperLines(channel); break;
            case 3: case 5: DrawLowerLines(channel); break;
            case 6: DrawLabels(channel); break;
            default: break;
        }
        return;
    }
    // The same order moved on by two passes: the white reference lines come first, and passes 1
    // and 3 draw nothing.
    switch (pass) {
        case 0: DrawWhiteReferenceLines(channel); break;
        case 2: DrawReferenceLines(channel); break;
        case 4: case 6: DrawUpperLines(channel); break;
        case 5: case 7: DrawLowerLines(channel); break;
        case 8: DrawLabels(channel); break;
        default: break;
    }
}

int CKtTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int NG = p.HeadHoleNo * p.GroupNo;
    // A feed of 0 keeps the passes on the same rows, without which the lines could not be
    // compared. The paper moves by the full height only after the white reference lines and before
    // the labels.
    if (WhiteLayout()) return pass == 1 || pass == 7 ? NG : 0;
    // Only the labels in pass 6 need fresh rows.
    return pass == 5 ? NG : 0;
}
