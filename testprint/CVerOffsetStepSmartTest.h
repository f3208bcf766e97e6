#pragma once

// The VerOffset quick step test: the Kt quick step bars, by the first two
// colour channels only.

#include "testprint/CKtStepSmartTest.h"

class CVerOffsetStepSmartTest : public CKtStepSmartTest {
public:
    CVerOffsetStepSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                            const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    bool PrintsChannel(int channel) const override;
};
