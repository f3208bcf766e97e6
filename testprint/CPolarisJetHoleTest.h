#pragma once

// The Polaris nozzle check: one pass per head group, each channel's standard
// block side by side; the sizes are set when the print is prepared.

#include "testprint/JetHoleTestBase.h"

class CPolarisJetHoleTest : public JetHoleTestBase {
public:
    CPolarisJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX, const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

private:
    void SetSizes();
};
