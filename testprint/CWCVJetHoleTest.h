#pragma once

// The nozzle check of the white/colour/varnish row layouts: one pass, every
// head of every channel side by side; the white and varnish heads share the
// columns of the first colour blocks since they print in other rows.

#include "testprint/JetHoleTestBase.h"

class CWCVJetHoleTest : public JetHoleTestBase {
public:
    CWCVJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX, const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    void DrawJetHoleBlock(int c, int k);
    void DrawGreyJetHoleBlock(int c, int k) { DrawGreyBlock(c, k, false); }
    // Column of head k of channel c.
    int BlockXOf(int c, int k) const;
};
