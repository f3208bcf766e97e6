#pragma once

// The VerOffset nozzle check: every channel prints the block of one head
// group per pass, offset heads and others alike.

#include "testprint/KtTestBase.h"

class CVerOffsetJetHoleTest : public KtTestBase {
public:
    CVerOffsetJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                          const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    int BlockUnit() const { return 3 * m_nDashGap + 4 * m_nDashLen + m_nBlockW + m_nBlockGap; }

    int m_nBlockX = 0;
    int m_nDashLen = 0;   // D
    int m_nDashGap = 0;   // S
    int m_nBlockW = 0;    // B
    int m_nBlockGap = 0;  // Q
};
