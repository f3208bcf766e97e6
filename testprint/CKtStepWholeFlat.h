#pragma once

// The Kt family's step test over the whole flat bed: a cross per pass and
// channel, each overlapping the cross of the pass before after one feed.

#include "testprint/KtTestBase.h"

class CKtStepWholeFlat : public KtTestBase {
public:
    CKtStepWholeFlat(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    bool PrintsChannel(int channel) const override;
    // Start column of the channel's crosses; -1 for a channel of no role.
    int StartColumn(int channel) const;
    void DrawCross(int channel, int x0, int x1, int y, int upright);

    int m_nRowsPerCm = 0;  // Rc
    int m_nCrossLen = 0;   // Cl
    int m_nFirstX = 0;     // X1
    int m_nOverlap = 0;    // Co
};
