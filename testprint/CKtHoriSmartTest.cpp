/*
 * Prints solid bars in pairs of passes, a lower band and then an upper one, with labelled bars
 * from channel 0 crossing both. DrawPassPattern turns the pass into a group and a band, and the
 * bar methods choose the rows that DrawBar hands to the label helper. The pass count,
 * DrawPassPattern and GetPassStep rely on one pass numbering and have to change together.
 * PreparePrint must come first, because ColumnX and the bars use its sizes.
 */
#include "testprint/CKtHoriSmartTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKtHoriSmartTest::CKtHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int G = p.GroupNo;
    // With the whites apart, each of the first two groups takes four
    // passes (the whites' bars after the colours'): two passes a group
    // would leave the whites' bars, and group 1's altogether, unprinted.
    const bool fiveOrSeven = p.ColorNo == 5 || p.ColorNo == 7;
    if (fiveOrSeven && p.WhiteHeadVerPos != 0) m_nPassNum = 4 * std::min(G, 2);
    else if (fiveOrSeven) m_nPassNum = 2 * G;
    else m_nPassNum = G == 1 ? 2 : G == 3 ? 6 : 4;
    switch (p.ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(550); break;
        case 6: case 10: task->m_nBytesPerRow = Scaled(700); break;
        default: task->m_nBytesPerRow = Scaled(800); break;
    }
}

void CKtHoriSmartTest::PreparePrint() {
    const CGlobalParam& p = *m_pParam;
    // Whites that stand apart get no label bar, so the labels cover only the first channels.
    m_nLabelCount = p.ColorNo - (p.WhiteHeadVerPos != 0 ? p.WhiteColorNo : 0);
    m_nBarGap = m_besideLabels.GapFor(*this, Scaled(100));
    m_nBarLen = Scaled(600);
    m_nOverlapRows = p.HeadHoleNo / 5;
}

void CKtHoriSmartTest::DrawBar(int x, int first, int last, int c, int g, int labelChannel,
                               int labelNumber) {
    const CGlobalParam& p = *m_pParam;
    if (g >= p.GroupNo) return;
    // One group's rows are the carriage's rows divided by the groups; a
    // single group takes half of them.
    if (p.GroupNo == 1) {
        first /= 2;
        last /= 2;
    }
    m_besideLabels.DrawBar(*this, x, first, last, c, g, labelChannel, labelNumber, m_nBarLen,
                           m_nBarGap);
}

void CKtHoriSmartTest::DrawLowerBar(int c, int g) {
    // With HeadHoleNo 512 and two groups, H is 1024 and the extension 102 rows, so this band is 0
    // to 443 and the upper one 580 to 1023. With one group the bands overlap, 0 to 272 and 239 to
    // 511, before DrawBar halves them.
    const int H = m_pParam->HeadHoleNo * m_pParam->GroupNo;
    DrawBar(ColumnX(c), 0, H / 3 + m_nOverlapRows, c, g, -1, 0);
}

void CKtHoriSmartTest::DrawUpperBar(int c, int g) {
    const int H = m_pParam->HeadHoleNo * m_pParam->GroupNo;
    DrawBar(ColumnX(c), 2 * H / 3 - m_nOverlapRows, H - 1, c, g, -1, 0);
}

void CKtHoriSmartTest::DrawLabelBars(int number) {
    const int H = m_pParam->HeadHoleNo * m_pParam->GroupNo;
    // The group 0 head of channel 0 draws all of these, whatever group the number names, which
    // gives the bars one common reference. For H = 1024 their rows, 256 to 768, meet both bands.
    for (int i = 0; i < m_nLabelCount; ++i) DrawBar(ColumnX(i), H / 4, 3 * H / 4, 0, 0, i, number);
}

bool CKtHoriSmartTest::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    const bool fiveOrSeven = p.ColorNo == 5 || p.ColorNo == 7;
    return c >= 0 && c < p.ColorNo && (fiveOrSeven || c < m_nColourNum);
}

void CKtHoriSmartTest::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    const bool fiveOrSeven = p.ColorNo == 5 || p.ColorNo == 7;
    if (!fiveOrSeven) {
        if (pass > 3 || !PrintsChannel(channel)) return;
        const int g = pass / 2;
        if (pass % 2 == 0) {
            DrawLowerBar(channel, g);
            if (channel == 0) DrawLabelBars(g);
        } else {
            DrawUpperBar(channel, g);
        }
        return;
    }
    if (p.WhiteHeadVerPos == 0) {
        if (pass > 3) return;
        const int g = pass / 2;
        if (pass % 2 == 0) {
            DrawLowerBar(channel, g);
            if (channel == 0) DrawLabelBars(g);
        } else {
            DrawUpperBar(channel, g);
        }
        return;
    }
    // The white heads print their bars in passes of their own.
    if (pass > 7) return;
    const int g = pass / 4;
    const int step = pass % 4;
    // Only the channel with role 6 waits for steps 2 and 3. Pass 6, for example, is group 1, step
    // 2: its lower bar.
    const bool white = channel == Role(6);
    if (step == 0 && !white) {
        DrawLowerBar(channel, g);
        if (channel == 0) DrawLabelBars(g);
    } else if (step == 1 && !white) {
        DrawUpperBar(channel, g);
    } else if (step == 2 && white) {
        DrawLowerBar(channel, g);
    } else if (step == 3 && white) {
        DrawUpperBar(channel, g);
    }
}

int CKtHoriSmartTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int NG = p.HeadHoleNo * p.GroupNo;
    if (p.ColorNo == 5 || p.ColorNo == 7) {
        // A zero step after a lower band keeps the media in place for the upper band that belongs
        // to it; the feed comes once both are down.
        if (pass == 0 || pass == 2 || pass == 4 || pass == 6) return 0;
        if (pass == 3 || pass == 7) return 40;
        return NG;
    }
    if (pass == 0 || pass == 2) return 0;
    if (pass == 1 || pass == 3) return NG + 40;
    return NG;
}
