/*
 * Answers layout questions from the job's parameters; construction overwrites the task's
 * m_bBoardGen3, whatever it held before.
 */
#include "testprint/KonicaTestBase.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

KonicaTestBase::KonicaTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                               const GlyphSet* glyphs, bool boardGen3)
    : CTestPrintBase(host, task, startX, glyphs), m_dScale(scale) {
    task->m_bBoardGen3 = boardGen3 ? 1 : 0;
}

bool KonicaTestBase::Layout(int g, int l) const {
    return m_pParam->GroupNo == g && m_nMaxHeadLevel == l;
}

int KonicaTestBase::Groups() const { return m_pParam->GroupNo; }

int KonicaTestBase::Nozzles() const { return m_pParam->HeadHoleNo; }

bool KonicaTestBase::SkipsWhiteApart(int c) const {
    // Channels from m_nColourNum up count as white: with ColorNo 8 and six colours, channels 6 and
    // 7 are skipped.
    const CGlobalParam& p = *m_pParam;
    return (p.ColorNo == 8 || p.ColorNo == 10) && Layout(4, 1) && p.WhiteHeadVerPos > 0 &&
           c >= m_nColourNum;
}
