#pragma once

// The RowCross family's vertical alignment: the two-row ladder, then the
// staircase and block of every channel, and in the white layout a third
// pass with the last channel's staircase.

#include "testprint/KtTestBase.h"
#include "testprint/VertLadderGeometry.h"

class CRowCrossVertTest : public KtTestBase {
public:
    CRowCrossVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                      const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // The staircase and block of channel c with the sizes g; in the white
    // layout (five or seven channels, white heads apart) the last channel
    // draws none. The xWhite family's ladder uses it too.
    static void DrawStaircaseAndBlock(CTestPrintBase& t, const VertLadderGeometry& g, int c);
    void DrawStaircaseAndBlock(int c) { DrawStaircaseAndBlock(*this, m_Ladder, c); }

    VertLadderGeometry m_Ladder;
};
