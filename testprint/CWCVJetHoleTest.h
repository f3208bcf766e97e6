#pragma once

// The nozzle check of the white/colour/varnish row layouts: one pass, every
// head of every channel side by side; the white and varnish heads share the
// columns of the first colour blocks where they print in other rows (on
// another head level), and take columns of their own where they would print
// on the colour heads' rows.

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
    // The channel whose columns channel c's blocks share (c itself for a
    // colour channel).
    int SharedColumn(int c) const;
    // Whether channel c's head k would print on the rows of the colour head
    // whose columns it shares.
    bool OnColourRows(int c, int k) const;
    bool AnyOnColourRows() const;
};
