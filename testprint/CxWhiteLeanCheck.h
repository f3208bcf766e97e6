#pragma once

// The xWhite family's head tilt check: a mark per head of the first two
// head groups, twice with an overlap, then the labels.

#include "testprint/LeanCheckBase.h"

class CxWhiteLeanCheck : public LeanCheckBase {
public:
    CxWhiteLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override { return SharedPassStep(pass); }
    // First nozzle of the labels.
    int LabelRow() const;
};
