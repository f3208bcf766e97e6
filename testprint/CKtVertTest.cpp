/*
 * Prints overlapping bars from which the vertical position of the heads is judged. The first pass
 * draws the bars and a long bar under them, with a comb of group 0 against group 1 when there is
 * more than one group; the second draws a staircase per channel, and the white layout adds a third
 * pass of extra marks. Labels are planned for all channels together before a channel draws its
 * own, so planning and drawing must work out the same columns. PreparePrint sets the sizes that
 * both read.
 */
#include "testprint/CKtVertTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"

CKtVertTest::CKtVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = WhiteLayout() ? 3 : p.GroupNo == 1 ? 1 : 2;
    switch (p.ColorNo) {
        case 6: task->m_nBytesPerRow = Scaled(1450); break;
        case 4: task->m_nBytesPerRow = Scaled(1100); break;
        case 5: task->m_nBytesPerRow = Scaled(1400); break;
        case 7: task->m_nBytesPerRow = Scaled(1500); break;
        default: break;
    }
    // A single group prints neither the comb nor a second set of bars, so the row is halved.
    if (p.GroupNo == 1) task->m_nBytesPerRow /= 2;
}

bool CKtVertTest::WhiteLayout() const {
    const CGlobalParam& p = *m_pParam;
    return (p.ColorNo == 5 || p.ColorNo == 7) && p.WhiteHeadVerPos != 0;
}

void CKtVertTest::PreparePrint() {
    const bool small = m_pParam->HeadHoleNo == 128;
    m_nBarW = Scaled(400);
    m_nBarOverlap = Scaled(150);
    // Count and pitch keep the bars within the head. With 128 nozzles they lie on nozzles 5 to 53
    // (5 + 6 x 8) with labels from 61; otherwise on 5 to 122 with labels from 135.
    m_nBarCount = small ? 7 : 10;
    m_nBarPitch = small ? 8 : 13;
    m_nBarRow = 5;
    m_nGroupGap = Scaled(200);
    m_nCombW = Scaled(400);
    m_nCombOverlap = Scaled(150);
    m_nTeeth = small ? 4 : 6;
    m_nToothPitch = small ? 15 : 25;
    m_nStepW = Scaled(100);
    m_nStepOverlap = Scaled(30);
    m_nStairBlockW = Scaled(400);
    m_nStairGap = Scaled(200);
}

int CKtVertTest::LongBarRow(int height) const {
    return BarLabelRow() + m_nBarPitch + height;
}

// The bars a step apart stand closer than labels that read apart: the
// tested channels' labels take the next row.
LabelRowPlan CKtVertTest::BarLabels(int T, int K, int labelNumber) const {
    const int pitch = m_nBarW - m_nBarOverlap;
    const int shift = (m_nBarW - 8 * m_nLabelGlyphW) / 2;
    // The limit stops one bar pitch short of the last nozzle, to leave room for the long bar,
    // which LongBarRow puts a pitch below the labels.
    LabelRowPlan plan(*this, BarLabelRow(), m_pParam->HeadHoleNo - 1 - m_nBarPitch, m_nBarW);
    for (int k = 0; k < K; ++k) plan.AddLabel(T + 2 * k * pitch + shift, Role(0), labelNumber);
    for (int c = 0; c < m_pParam->ColorNo; ++c)
        if (c != Role(0) && !(WhiteLayout() && c == Role(6)))
            plan.AddLabel(T + (2 * c - 1) * pitch + shift, c, labelNumber);
    return plan;
}

// The reference takes the even multiples of the pitch and channel c the odd one 2c - 1, so its
// bars lap over a reference column on either side. At width 400 and overlap 150, channel 1 covers
// 250 to 650 between references at 0 to 400 and 500 to 900.
void CKtVertTest::DrawBars(int c, int g, int T, int K, int labelNumber) {
    CDataTransfer& rows = Channel(c);
    const int pitch = m_nBarW - m_nBarOverlap;
    const LabelRowPlan labels = BarLabels(T, K, labelNumber);
    const auto column = [&](int x, int labelChannel) {
        for (int l = 0; l < m_nBarCount; ++l)
            rows.DrawHorizontalLine(g, m_nBarRow + l * m_nBarPitch, x, x + m_nBarW);
        labels.Draw(*this, c, g, x + (m_nBarW - 8 * m_nLabelGlyphW) / 2, labelChannel, labelNumber);
    };
    if (c == Role(0)) {
        for (int k = 0; k < K; ++k) column(T + 2 * k * pitch, Role(0));
    } else {
        column(T + (2 * c - 1) * pitch, c);
    }
}

void CKtVertTest::DrawLongBar(int c, int g, int from, int K) {
    // Rebuilds the plan that DrawBars used, where the group is also the label number, so the bar
    // clears the labels as printed. The row does not depend on the channel: the channels' long
    // bars share one nozzle and one span.
    const int height = BarLabels(from, K, g).Height();
    Channel(c).DrawHorizontalLine(g, LongBarRow(height), from, from + BarsWidth(K));
}

LabelRowPlan CKtVertTest::CombLabels(int K) const {
    const int pitch = m_nCombW - m_nCombOverlap;
    const int shift = (m_nCombW - 8 * m_nLabelGlyphW) / 2;
    LabelRowPlan plan(*this, 2 + m_nToothPitch * m_nTeeth + 3, m_pParam->HeadHoleNo - 1, m_nCombW);
    for (int k = 0; k <= K; ++k) plan.AddLabel(2 * k * pitch + shift, Role(0), 0);
    for (int c = 0; c < m_pParam->ColorNo; ++c)
        if (!(WhiteLayout() && c == Role(6))) plan.AddLabel((2 * c + 1) * pitch + shift, c, 1);
    return plan;
}

void CKtVertTest::DrawComb(int c, int K) {
    CDataTransfer& rows = Channel(c);
    const int pitch = m_nCombW - m_nCombOverlap;
    const int labelShift = (m_nCombW - 8 * m_nLabelGlyphW) / 2;
    const LabelRowPlan labels = CombLabels(K);
    if (c == Role(0)) {
        for (int k = 0; k <= K; ++k) {
            const int x = 2 * k * pitch;
            for (int l = 0; l < m_nTeeth; ++l)
                for (int r = 3; r <= 5; ++r)
                    rows.DrawHorizontalLine(0, r + l * m_nToothPitch, x, x + m_nCombW);
            labels.Draw(*this, c, 0, x + labelShift, Role(0), 0);
        }
    }
    // The reference channel comes here too, because its own group 1 head is compared as well.
    // Channel 3 stands at column 7, between reference columns 6 and 8, which is why the loop above
    // includes K.
    const int x = (2 * c + 1) * pitch;
    for (int l = 0; l < m_nTeeth; ++l)
        for (int r = 3; r <= 4; ++r) rows.DrawHorizontalLine(1, r + l * m_nToothPitch, x, x + m_nCombW);
    labels.Draw(*this, c, 1, x + labelShift, c, 1);
}

void CKtVertTest::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    const bool white = WhiteLayout();
    const int whiteChannel = Role(6);
    if (pass == 0) {
        // Has to come before the return below: the join marks are all that the white channel draws
        // in this pass.
        if (white) DrawWhiteLayoutJoinMarks(channel);
        if (white && channel == whiteChannel) return;
        // The white layout's reference columns leave out the white channel.
        const int K = white ? p.ColorNo - 1 : p.ColorNo;
        if (p.GroupNo == 1) {
            DrawBars(channel, 0, 0, K, 0);
            DrawLongBar(channel, 0, 0, K);
            return;
        }
        DrawComb(channel, K);
        // The comb's width with a gap before the bars. For K = 4 and unscaled sizes this is 200 +
        // 250 x 9 + 150 = 2600; W is then 1900, and the second group's bars start at 4700.
        const int T = m_nGroupGap + (m_nCombW - m_nCombOverlap) * (2 * K + 1) + m_nCombOverlap;
        const int W = BarsWidth(K);
        DrawBars(channel, 0, T, K, 0);
        DrawBars(channel, 1, T + W + m_nGroupGap, K, 1);
        DrawLongBar(channel, 0, T, K);
        DrawLongBar(channel, 1, T + W + m_nGroupGap, K);
        return;
    }
    if (pass == 1) {
        if (white && channel == p.ColorNo - 1) return;
        // Eight steps advance 70 each at unscaled sizes, so the channels stand 560 + 200 + 400 =
        // 1160 columns apart.
        const int X = channel * ((m_nStepW - m_nStepOverlap) * 8 + m_nStairGap + m_nStairBlockW);
        PatternDrawers::DrawStaircase(*this, channel, X, m_nStepW, m_nStepOverlap, m_nStairBlockW);
        return;
    }
    if (pass == 2 && white)
        PatternDrawers::DrawExtraChannelMarks(*this, channel, m_nStepW, m_nStepOverlap, 8,
                                              m_nStairGap, m_nStairBlockW);
}

void CKtVertTest::DrawWhiteLayoutJoinMarks(int c) {
    // Fixed columns in dots: the job runs at the calibration resolution.
    struct JoinMark {
        int role;
        int group0[2];
        int group1[2];
    };
    // Each pair is a start and an end column. The white marks reach 100 past the outermost colour
    // marks on both sides, and a role without an entry draws nothing.
    static constexpr JoinMark kMarks[] = {
        {0, {100, 500}, {2600, 3000}},  {1, {600, 1000}, {3100, 3500}},
        {2, {1100, 1500}, {3600, 4000}}, {3, {1600, 2000}, {4100, 4500}},
        {6, {0, 2100}, {2500, 4600}},
    };
    const int N = m_pParam->HeadHoleNo;
    for (const JoinMark& m : kMarks) {
        if (Role(m.role) != c) continue;
        // The colours mark their last nozzle, the white heads their first,
        // under all the colours' marks.
        const int nozzle = m.role == 6 ? 0 : N - 1;
        Channel(c).DrawHorizontalLine(0, nozzle, m.group0[0], m.group0[1]);
        if (m_pParam->GroupNo > 1) Channel(c).DrawHorizontalLine(1, nozzle, m.group1[0], m.group1[1]);
    }
}

int CKtVertTest::GetPassStep(int pass) {
    // With 256 nozzles and two groups the first pass feeds 522 plus the lead, later ones 512 plus
    // the lead.
    const CGlobalParam& p = *m_pParam;
    // Past the pass's rows and the heads' lead.
    return p.HeadHoleNo * p.GroupNo + (pass == 0 ? 10 : 0) + MostLeadRows();
}
