#pragma once

// The xWhite family's vertical alignment: the two-row ladder, then the
// staircase and block of every channel with the family's own sizes.

#include "testprint/KtTestBase.h"
#include "testprint/VertLadderGeometry.h"

class CxWhiteVertTest : public KtTestBase {
public:
    CxWhiteVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    VertLadderGeometry m_Ladder;
};
