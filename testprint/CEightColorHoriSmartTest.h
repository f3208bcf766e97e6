#pragma once

// The eight-colour quick horizontal bars: the label sets of the head levels
// first, highest level first and one feed apart, then the bars of every
// level's heads in the last two passes.

#include "testprint/QuickBarTest.h"

class CEightColorHoriSmartTest : public QuickBarTest {
public:
    CEightColorHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                             const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    int GroupsPerLevel() const;
};
