#pragma once

// The eight-colour family's head tilt check: a mark for every head of every
// head level, twice with an overlap of a quarter head, the labels with the
// second marks.

#include "testprint/LeanCheckBase.h"

class CEightColorLeanCheck : public LeanCheckBase {
public:
    CEightColorLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
};
