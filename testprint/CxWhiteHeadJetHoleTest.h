#pragma once

// The nozzle check of the layouts whose white heads sit in the colour row: one
// pass per head group (the first two), every channel's block side by side.

#include "testprint/JetHoleTestBase.h"

class CxWhiteHeadJetHoleTest : public JetHoleTestBase {
public:
    CxWhiteHeadJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX, const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // The standard block with the label numbered over GroupNo heads per
    // channel (white channels count on from the colour groups).
    void DrawJetHoleBlock(int c, int k);
};
