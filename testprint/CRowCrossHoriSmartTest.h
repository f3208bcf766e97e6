#pragma once

// The quick horizontal bars of the four-group layouts: one plan per
// (GroupNo, head level) layout, nozzles scaled to one head by the groups of
// a level.

#include "testprint/QuickBarTest.h"

class CRowCrossHoriSmartTest : public QuickBarTest {
public:
    CRowCrossHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;
};
