#pragma once

// The xWhite family's bidirectional test: reference lines of channel 0,
// then every head's lines over the upper and middle bands and over the
// middle and lower bands in passes of both directions, then the labels.

#include "testprint/BidiTestBase.h"

class CxWhiteTestBidiEffect : public BidiTestBase {
public:
    CxWhiteTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                          const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Shared with the RowCross test: the bands of 128, 256, 382 and 512
    // nozzle heads.
    static void PrepareBands(BidiTestBase& t);
    // Channel 0's reference lines: one per head of the colours (every
    // channel when the whites are not apart); with one head group twice as
    // many places, of which only the even ones are drawn.
    static void DrawReferenceLines(BidiTestBase& t, int c);
    void DrawLabels(int c);
};
