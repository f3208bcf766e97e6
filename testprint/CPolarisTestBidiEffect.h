#pragma once

// The Polaris family's bidirectional test: reference lines of channel 0,
// then the lines of up to four head groups per channel in passes of both
// directions, then the labels.

#include "testprint/BidiTestBase.h"

class CPolarisTestBidiEffect : public BidiTestBase {
public:
    CPolarisTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Head groups with lines: 1, 2 or 4.
    int LineGroups() const;
    void DrawReferenceLines(int c);
    void DrawUpperLines(int c);
    void DrawLowerLines(int c);
    void DrawLabels(int c);
};
