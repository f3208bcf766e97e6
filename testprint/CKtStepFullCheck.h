#pragma once

// The Kt family's full step check: step lines over the whole print width,
// pass after pass down the length of the bed.

#include "testprint/KtTestBase.h"

class CKtStepFullCheck : public KtTestBase {
public:
    CKtStepFullCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void ApplyStepChoice() override;
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    bool PrintsChannel(int channel) const override;

    int m_nStep = 0;          // Sf
    int m_nDivisor = 0;       // D
    int m_nColumnPitch = 0;   // Fp
    int m_nLineLen = 0;       // Fl
    int m_nPassShift = 0;     // Fs
};
