#include "testprint/CEightColorHoriSmartTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CEightColorHoriSmartTest::CEightColorHoriSmartTest(TestPrintHost* host, TaskItem* task,
                                                   double scale, int startX,
                                                   const GlyphSet* glyphs)
    : QuickBarTest(host, task, scale, startX, glyphs) {
    const int L = m_nMaxHeadLevel;
    m_nPassNum = L == 1 ? 6 : L == 2 ? 8 : L == 3 ? 10 : 4;
    m_nBarW = Scaled(400);
    m_nBarGap = m_besideLabels.GapFor(*this, Scaled(80));
    m_eScaling = Scaling::None;
    // Its bars leave the middle quarter of the head blank: the labels read
    // there, where the quarter between the upper bars' last nozzle and the
    // lower bars' first holds a label's rows. A 128-nozzle head's leaves a
    // row short: its labels stand beside their bars.
    const int H = m_pParam->HeadHoleNo;
    m_bLabelInBar = 5 * H / 8 - 3 * H / 8 - 1 >= m_nLabelGlyphH;
    const int d = std::max(GroupsPerLevel() * m_pParam->ColorNo, 1);
    task->m_nBytesPerRow = (m_nBarGap * (d - 1) + m_nBarW * d) / 8 + 10;
    task->m_bBoardGen3 = 0;
}

int CEightColorHoriSmartTest::GroupsPerLevel() const {
    return m_pParam->GroupNo / (m_nMaxHeadLevel + 1);
}

void CEightColorHoriSmartTest::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    const int L = m_nMaxHeadLevel, n = GroupsPerLevel(), H = p.HeadHoleNo, P = m_nPassNum;
    if (pass % 2 == 0 && pass / 2 <= std::min(L, 3) && pass < P - 2) {
        if (channel != 0) return;
        const int j = pass / 2;
        for (int i = 0; i < p.ColorNo; ++i)
            for (int k = 0; k < n; ++k)
                DrawNozzleBar((i * n + k) * Pitch(), H / 4, 3 * H / 4, 0, 0, i, (L - j) * n + k);
        return;
    }
    if (pass != P - 2 && pass != P - 1) return;
    const bool upper = pass == P - 2;
    for (int v = 0; v <= L; ++v)
        for (int k = 0; k < n; ++k)
            DrawNozzleBar((channel * n + k) * Pitch(), upper ? H / 8 : 5 * H / 8,
                          upper ? 3 * H / 8 : 7 * H / 8, channel, v * n + k, -1, 0);
}

int CEightColorHoriSmartTest::GetPassStep(int pass) {
    const int T = Total(), L = m_nMaxHeadLevel;
    if (L == 0) return 0;
    if (L > 3) return T;
    return pass % 2 == 1 && pass <= 2 * L - 1 ? T / (L + 1) : 0;
}
