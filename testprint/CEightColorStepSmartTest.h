#pragma once

// The eight-colour family's quick step test: one pass prints a block, the
// next, one nominal step later, its neighbour and a bar over both; with an
// exact feed they meet without gap or overlap.

#include "testprint/KtTestBase.h"

class CEightColorStepSmartTest : public KtTestBase {
public:
    CEightColorStepSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                             const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    bool PrintsChannel(int channel) const override;

    int m_nStep = 0;       // d
    int m_nLeft = 0;       // X0
    int m_nBlock = 0;      // B
    int m_nBlockGap = 0;   // g
    int m_nChannelGap = 0; // c
};
