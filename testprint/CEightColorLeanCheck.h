#pragma once

// The eight-colour family's head tilt check: a mark for every head of every
// head level, twice with an overlap of a quarter head, then the labels in a
// pass of their own, one head's rows further on (both passes of marks ink
// every row of every head at every mark, and no label fits between two
// marks).

#include "testprint/LeanCheckBase.h"

class CEightColorLeanCheck : public LeanCheckBase {
public:
    CEightColorLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
};
