/*
 * Prints quick horizontal bars by handing each pass to the base class's pair plan, and supplies
 * the tick marks beside the bars and the columns left free for labels between them. The tick pitch
 * and bar gap set in the constructor serve both, so a change to either moves marks and labels
 * alike.
 */
#include "testprint/CPolarisHoriSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CPolarisHoriSmartTest::CPolarisHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale,
                                             int startX, const GlyphSet* glyphs)
    : QuickBarTest(host, task, scale, startX, glyphs) {
    const int G = m_pParam->GroupNo;
    m_nPassNum = G == 1 ? 2 : G == 3 ? 6 : G == 4 ? 8 : 4;
    m_nBarW = Scaled(500);
    m_nBarGap = m_besideLabels.GapFor(*this, Scaled(350));
    m_nTickPitch = Scaled(25);
    const int n = task->m_nPlanes;
    task->m_nBytesPerRow = (m_nBarGap * (n - 1) + m_nBarW * n + 400) / 8 + 2;
}

void CPolarisHoriSmartTest::DrawBarMarks(int x, int first, int last, int c, int g,
                                         bool labelled) {
    CDataTransfer& rows = Channel(c);
    const int p = m_nTickPitch, k = m_nVernierUnit;
    for (int i = 1; i <= m_nTickCount; ++i) {
        // Ticks run outwards from both bar edges, each three lines thick. At pitch 25 and a
        // vernier unit of 1, the fifth tick lies 125 from a labelled bar and 120 from a plain one,
        // so the two part by i x k.
        const int left = labelled ? x - i * p : x + i * (k - p);
        const int right = labelled ? x + m_nBarW + i * p : x + m_nBarW + i * (p - k);
        for (int j = 0; j < 3; ++j) {
            rows.DrawVerticalLine(g, left - j, first, last);
            rows.DrawVerticalLine(g, right + j, first, last);
        }
    }
}

void CPolarisHoriSmartTest::LabelColumns(int x, int* from, int* to) const {
    // A labelled bar's ticks reach furthest (i x p, and two lines more);
    // a plain bar's part from them by one vernier step per tick.
    // With two bits a dot each line takes a second column.
    const int reach = m_nTickCount * m_nTickPitch + 2 + (m_nBitsPerDot > 1 ? 1 : 0);
    *from = x + m_nBarW + reach + 1;
    *to = x + m_nBarW + m_nBarGap - reach - 1;
}

void CPolarisHoriSmartTest::DrawPassPattern(int pass, int channel) {
    const int G = m_pParam->GroupNo;
    if (G != 1 && G != 2 && G != 4) return;
    DrawPairPlan(pass, channel, G, m_nBarOffset);
}

int CPolarisHoriSmartTest::GetPassStep(int pass) {
    const int T = Total();
    // The first pass of a pair stays in place so that the second prints over the same media;
    // passes 1, 3 and 5 then feed past it. Pass 7 ends the longest plan and feeds nothing.
    if (pass == 1 || pass == 3 || pass == 5) return T + 40;
    return pass <= 7 ? 0 : T;
}
