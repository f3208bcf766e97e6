#pragma once

// The eight-colour family's vertical alignment: the standard ladder, an
// empty pass that only feeds the media, then a level block per channel.

#include "testprint/KtTestBase.h"
#include "testprint/VertLadderGeometry.h"

class CEightColorVertTest : public KtTestBase {
public:
    CEightColorVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    void DrawLadder(int c);
    // The block of channel a, its rows indented by head level.
    void DrawLevelBlock(int a);

    VertLadderGeometry m_Ladder;
};
