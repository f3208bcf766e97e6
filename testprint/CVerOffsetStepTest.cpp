#include "testprint/CVerOffsetStepTest.h"

#include "config/CGlobalParam.h"

CVerOffsetStepTest::CVerOffsetStepTest(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : CKtStepTest(host, task, scale, startX, glyphs) {
    // Two channels, each printed twice: R0's marks, then R1's.
    if (m_nPassNum > 0) m_nPassNum = 4;
}

void CVerOffsetStepTest::DrawScaleNumber(int channel, int mark) {
    const int G = m_pParam->GroupNo;
    if (G != 1 && G != 2 && G != 4) return;
    CKtStepTest::DrawScaleNumber(channel, mark);
}

// Four passes: the marks of roles 0 and 1 only.
bool CVerOffsetStepTest::PrintsChannel(int c) const { return HoldsRole(c, 2); }
