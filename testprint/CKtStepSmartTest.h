#pragma once

// The Kt family's quick step test: per colour channel a bar printed in two
// passes whose halves meet after one step's feed.

#include "testprint/KtTestBase.h"

class CKtStepSmartTest : public KtTestBase {
public:
    CKtStepSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // The colour channels print their bars; the white ones none.
    bool PrintsChannel(int channel) const override;

    int m_nStep = 0;     // St
    int m_nFirstX = 0;   // X0
    int m_nBarLen = 0;   // Bl
    int m_nBarGap = 0;   // Bg
    int m_nHalfRows = 0; // Hr
};
