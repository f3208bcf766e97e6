#pragma once

// The Kt family's media step test: a vernier in the paper direction, each
// mark printed twice with the feed of the step between, by three channels.

#include "testprint/KtTestBase.h"

class CKtStepTest : public KtTestBase {
public:
    CKtStepTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    bool PrintsChannel(int channel) const override;
    // One mark of the vernier, unshifted (first pass) or shifted (second).
    void DrawMarkRow(int channel, int mark, bool shifted);
    int MarkX(int mark) const { return mark * (m_nMarkGap + 2 * m_nMarkLen + m_nShift); }

    int m_nStepRows = 0;  // Sr
    int m_nHalf = 10;     // n
    int m_nMarkLen = 0;   // Ml
    int m_nMarkGap = 100; // Mg
    int m_nShift = 0;     // Ms
    int m_nRowPitch = 0;  // Rp
    int m_nLines = 0;     // Lc

protected:
    // The number under a mark; families that number fewer layouts override.
    virtual void DrawScaleNumber(int channel, int mark);
};
