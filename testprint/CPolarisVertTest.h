#pragma once

// The Polaris family's vertical alignment: thick bars and a two-head ladder
// (or pairs of bars with two head groups), then every channel's staircase.

#include "testprint/KtTestBase.h"
#include "testprint/VertLadderGeometry.h"

class CPolarisVertTest : public KtTestBase {
public:
    CPolarisVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    VertLadderGeometry m_Ladder;

private:
    void DrawFourGroupLadder(int c);
    void DrawTwoGroupLadder(int c);
    // Thin bars at x on head group 0 and x + step on head group h2, with
    // their labels (c, 0) and (c, 1) on head groups 0 and labelHead; a
    // tested channel's labels in the ladder's second row of labels where it
    // takes two.
    void DrawBarPair(int c, int x, int step, int h2, int labelHead, bool tested);
};
