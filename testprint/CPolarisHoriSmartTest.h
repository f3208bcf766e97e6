#pragma once

// The Polaris quick horizontal bars: the pair plan by group count, with
// vernier ticks beside every bar that part by one vernier step per tick
// between a head's bar and its labelled reference.

#include "testprint/QuickBarTest.h"

class CPolarisHoriSmartTest : public QuickBarTest {
public:
    CPolarisHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                          const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    int m_nBarOffset = 200;
    int m_nTickCount = 5;
    int m_nTickPitch = 0;

protected:
    void DrawBarMarks(int x, int first, int last, int c, int g, bool labelled) override;
    // The gap less the ticks of the bars on both sides of it.
    void LabelColumns(int x, int* from, int* to) const override;
};
