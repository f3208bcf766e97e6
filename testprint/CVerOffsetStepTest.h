#pragma once

// The VerOffset media step test: the Kt vernier in the paper direction, by
// the first two colour channels only and numbered on fewer layouts.

#include "testprint/CKtStepTest.h"

class CVerOffsetStepTest : public CKtStepTest {
public:
    CVerOffsetStepTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    bool PrintsChannel(int channel) const override;

protected:
    void DrawScaleNumber(int channel, int mark) override;
};
