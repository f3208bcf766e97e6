/*
 * Prints the tilt lines in passes 0 and 1 and their labels in pass 2. PreparePrint has to run
 * before any drawing, because the line positions, the overlap and the label fit are set there.
 */
#include "testprint/KtLeanCheck.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"

KtLeanCheck::KtLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 3;
    m_nMarkW = m_pParam->NewTestPicNotUse == 0 ? Scaled(8) : 0;
    task->m_nBytesPerRow = Scaled(900);
}

void KtLeanCheck::PreparePrint() {
    m_nLineStep = Scaled(8);
    m_nColumnGap = Scaled(285);
    m_nFirstColumn = Scaled(300);
    m_nOverlap = m_pParam->HeadHoleNo / 10;
    m_Labels.Fit(*this, m_pGlyphs, m_nLineStep + m_nColumnGap);
}

void KtLeanCheck::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    const int G = p.GroupNo > 0 ? p.GroupNo : 1;
    const int x = LineX(channel);
    if (pass == 0 || pass == 1) {
        PatternDrawers::DrawTiltLine(*this, channel, 0, x, m_nMarkW, m_nLineStep);
        // Only groups 0 and 1 get a line, however many groups there are.
        if (G >= 2)
            PatternDrawers::DrawTiltLine(*this, channel, 1, x + m_nLineStep + m_nColumnGap,
                                         m_nMarkW, m_nLineStep);
        return;
    }
    if (pass != 2) return;
    const int N = p.HeadHoleNo;
    // With N = 512, G = 2 and label glyphs 32 rows high this is 256 - 16 - 1 = 239.
    const int row = N / G - m_nLabelGlyphH / G - 1;
    const int fresh = GetPassStep(1);
    m_Labels.Draw(*this, channel, 0, x, m_nLineStep, fresh, channel, 0, row);
    if (G > 1)
        m_Labels.Draw(*this, channel, 1, x + m_nLineStep + m_nColumnGap, m_nLineStep, fresh,
                      channel, 1, row);
}

int KtLeanCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return StepOfPass(pass, p.HeadHoleNo, p.GroupNo, m_nOverlap);
}

int KtLeanCheck::StepOfPass(int pass, int N, int G, int overlap) {
    // The step is cut short by the overlap: N = 500, G = 2 and an overlap of 50 feed 950 rows, not
    // 1000.
    if (pass == 0) return N * G - overlap;
    if (pass == 1) return N;
    if (pass == 3 || pass == 4) return N * G - G;
    return N * G;
}
