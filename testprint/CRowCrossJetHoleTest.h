#pragma once

// The nozzle check of the four-group layouts without head levels: one pass per
// head group; the standard block (dashes, solid block, label) serves other
// families' nozzle checks too.

#include "testprint/JetHoleTestBase.h"

class CRowCrossJetHoleTest : public JetHoleTestBase {
public:
    CRowCrossJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX, const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // Two or more white heads get no blocks.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;
    // The standard block of head k of channel c at the block column.
    void DrawJetHoleBlock(int c, int k);
};
