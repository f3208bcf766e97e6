#pragma once

// The Kt family's platform level check: line pairs at a regular pitch over
// the whole width of the bed, one line of each pair from each head group.

#include "testprint/KtTestBase.h"

class CKtLevelTest : public KtTestBase {
public:
    CKtLevelTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                 const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    int m_nPitch = 0;         // Lp
    int m_nChannelShift = 0;  // Ls
    int m_nLineRows = 0;      // Lr
};
