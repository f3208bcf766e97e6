#include "testprint/CVerOffsetStepSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CVerOffsetStepSmartTest::CVerOffsetStepSmartTest(TestPrintHost* host, TaskItem* task,
                                                 double scale, int startX, const GlyphSet* glyphs)
    : CKtStepSmartTest(host, task, scale, startX, glyphs) {
    switch (m_pParam->ColorNo) {
        case 4: case 8: task->m_nBytesPerRow = Scaled(400); break;
        case 6: task->m_nBytesPerRow = Scaled(600); break;
        default: task->m_nBytesPerRow = Scaled(800); break;
    }
}

void CVerOffsetStepSmartTest::DrawPassPattern(int pass, int k) {
    // Channels 0 and 1 are roles 0 and 1: the Kt bars of those two channels
    // are R0's at X2 and R1's one bar pitch further.
    if (k != Role(0) && k != Role(1)) return;
    CKtStepSmartTest::DrawPassPattern(pass, k);
}

bool CVerOffsetStepSmartTest::PrintsChannel(int k) const {
    return (k == Role(0) || k == Role(1)) && CKtStepSmartTest::PrintsChannel(k);
}
