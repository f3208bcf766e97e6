#pragma once

// The RowCross family's head tilt check: a plain line per head group of
// every channel, twice with an overlap, then the labels.

#include "testprint/LeanCheckBase.h"

class CRowCrossLeanCheck : public LeanCheckBase {
public:
    CRowCrossLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
};
