#pragma once

// The Kt family's head tilt check: long lines printed in two passes that
// overlap by a tenth of the head, so that a tilted head shows as a sideways
// jump where they meet.

#include "testprint/KtTestBase.h"
#include "testprint/TiltLabels.h"

class KtLeanCheck : public KtTestBase {
public:
    KtLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // The tilt checks' feed: the second pass meets the first `overlap` rows
    // into the head (the other families' tilt checks share it).
    static int StepOfPass(int pass, int H, int G, int overlap);

    int LineX(int c) const { return 2 * c * (m_nLineStep + m_nColumnGap) + m_nFirstColumn; }

    int m_nMarkW = 0;       // Mw
    int m_nLineStep = 0;    // Lt
    int m_nColumnGap = 0;   // Lg
    int m_nFirstColumn = 0; // X0
    int m_nOverlap = 0;     // Ov
    TiltLabels m_Labels;
};
