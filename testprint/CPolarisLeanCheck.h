#pragma once

// The Polaris family's head tilt check: a mark per head of up to four head
// groups, twice with an overlap, then the labels.

#include "testprint/LeanCheckBase.h"

class CPolarisLeanCheck : public LeanCheckBase {
public:
    CPolarisLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                      const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override { return SharedPassStep(pass); }
};
