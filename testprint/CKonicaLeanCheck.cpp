/*
 * Prints the same tilt lines in two passes a feed apart, then labels them in a third. Lines and
 * labels take their columns from ChannelX plus one pitch per head group, which keeps each label
 * with its line. PreparePrint must run before any drawing or GetPassStep, because it sets the gaps
 * and the quarter head they use. Layouts that Drawn rejects print nothing, though the pass count
 * stays at three.
 */
#include "testprint/CKonicaLeanCheck.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"

CKonicaLeanCheck::CKonicaLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : KonicaTestBase(host, task, scale, startX, glyphs) {
    CGlobalParam& p = *m_pParam;
    m_nPassNum = 3;
    m_nMarkWidth = p.NewTestPicNotUse == 0 ? Scaled(6) : 0;
    switch (p.ColorNo) {
        case 4:
            if (m_nMaxHeadLevel == 1) task->m_nBytesPerRow = Scaled(650);
            else if (m_nMaxHeadLevel == 2) task->m_nBytesPerRow = Scaled(800);
            break;
        case 5: task->m_nBytesPerRow = Scaled(800); break;
        case 6: task->m_nBytesPerRow = Scaled(900) + (p.GroupNo >= 6 ? Scaled(100) : 0); break;
        case 7: task->m_nBytesPerRow = Scaled(900); break;
        case 8: task->m_nBytesPerRow = p.IsSixGroupWhiteLayout(false) ? Scaled(1280) : Scaled(900); break;
        case 10: task->m_nBytesPerRow = Scaled(1100); break;
        default: break;
    }
}

void CKonicaLeanCheck::PreparePrint() {
    m_nFirstColumn = Scaled(200);
    m_nGroupGap = Scaled(200);
    m_nLineGap = Scaled(8);
    m_nQuarterHead = Nozzles() / 4;
    m_Labels.Fit(*this, m_pGlyphs, m_nLineGap + m_nGroupGap);
}

bool CKonicaLeanCheck::Drawn() const {
    return Layout(4, 1) || Layout(2, 1) || Layout(6, 2) || Layout(3, 2);
}

int CKonicaLeanCheck::ChannelX(int c) const {
    int m = c;
    // Whites restart at the first column in this row: with 4 colours, channel 5 shares the columns
    // of channel 1.
    if (Layout(6, 2) && m_pParam->PrintHeadRowCWCMode == 1 && c >= m_nColourNum) m = c - m_nColourNum;
    return m_nFirstColumn + m * Groups() * (m_nLineGap + m_nGroupGap);
}

void CKonicaLeanCheck::DrawTiltLines(int c) {
    if (!Drawn()) return;
    const int pitch = m_nLineGap + m_nGroupGap;
    for (int g = 0; g < Groups(); ++g)
        PatternDrawers::DrawTiltLine(*this, c, g, ChannelX(c) + g * pitch, m_nMarkWidth, m_nLineGap);
}

void CKonicaLeanCheck::DrawTiltLabels(int c) {
    if (!Drawn()) return;
    const int pitch = m_nLineGap + m_nGroupGap;
    const int H = Nozzles();
    // With 500 nozzles and glyphs 40 high, the label starts at nozzle 460 in the two-group layout
    // and at 230, centred on the head, in the others.
    const int row = Layout(2, 1) ? H - m_nLabelGlyphH : H / 2 - m_nLabelGlyphH / 2;
    for (int g = 0; g < Groups(); ++g) {
        const int xg = ChannelX(c) + g * pitch;
        DrawGroupLabel(c, g, xg, row);
    }
}

void CKonicaLeanCheck::DrawGroupLabel(int c, int g, int xg, int nozzle) {
    const bool whiteOfRow = m_pParam->PrintHeadRowCWCMode == 1 && c >= m_nColourNum;
    // Whites number their groups from 2, so group 2 is labelled 0. GetPassStep(1) is the feed
    // between the second lines and these labels.
    m_Labels.Draw(*this, c, g, xg, m_nLineGap, GetPassStep(1), c, whiteOfRow ? g - 2 : g, nozzle);
}

void CKonicaLeanCheck::DrawPassPattern(int pass, int channel) {
    if (pass == 0 || pass == 1) DrawTiltLines(channel);
    else if (pass == 2) DrawTiltLabels(channel);
}

int CKonicaLeanCheck::GetPassStep(int pass) {
    const int H = Nozzles();
    const int N = H * Groups();
    // With 4 groups of 500 nozzles, N is 2000 and the quarter head 125, so the feeds are 875, 500
    // and 1000.
    if (m_nMaxHeadLevel == 1) return pass == 0 ? N / 2 - m_nQuarterHead : pass == 1 ? H : N / 2;
    if (m_nMaxHeadLevel == 2) return pass == 0 ? N / 3 - m_nQuarterHead : pass == 1 ? H : N / 3;
    return N;
}
