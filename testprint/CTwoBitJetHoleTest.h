#pragma once

// The nozzle check of 2-bit jobs: grey blocks (dot sizes side by side), one
// pass per head group, the white heads of layouts that print them apart in
// passes of their own.

#include "testprint/JetHoleTestBase.h"

class CTwoBitJetHoleTest : public JetHoleTestBase {
public:
    CTwoBitJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX, const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    void DrawGreyJetHoleBlock(int c, int k) { DrawGreyBlock(c, k, true); }

    bool WhiteApart() const;
    // The head group channel c's block of a pass shows (-1: none), and its
    // block column.
    int GroupOfPass(int pass, int channel) const override;
    int ColumnOfPass(int pass, int channel) const;
};
