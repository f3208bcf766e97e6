#pragma once

// The WCV family's vertical alignment: a ladder of the colour channels with
// the white and varnish channels beside it (or the three-level ladder of six
// head groups), then one block per channel, the whites over the colours.

#include "testprint/KtTestBase.h"
#include "testprint/LabelRowPlan.h"
#include "testprint/VertLadderGeometry.h"

class CWCVVertTest : public KtTestBase {
public:
    CWCVVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                 const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // The ladder of three heads per level (six head groups, level 2): the
    // standard sections on head groups 0, 2 and 4 and the second-head
    // section on 1, 3 and 5. Other families' ladders call it with their
    // sizes.
    static void DrawLevelLadder(CTestPrintBase& t, const VertLadderGeometry& g, int c);
    void DrawLevelLadder(int c) { DrawLevelLadder(*this, m_Ladder, c); }
    void DrawLadder(int c);
    void DrawBlock(int c);
    // The ladder's slot of channel c, and the columns of its bars in
    // sections B (head group 0) and C (head group 1).
    int SlotOf(int c) const;
    int SectionB(int slot) const;
    int SectionC(int slot) const;
    // The rows of the labels of sections B and C (every channel's).
    LabelRowPlan SectionLabels() const;

    VertLadderGeometry m_Ladder;

private:
};
