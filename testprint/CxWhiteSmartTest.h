#pragma once

// The quick horizontal bars of the layouts whose white heads sit in the
// colour row: the pair plan for head groups 0 and 1.

#include "testprint/QuickBarTest.h"

class CxWhiteSmartTest : public QuickBarTest {
public:
    CxWhiteSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
};
