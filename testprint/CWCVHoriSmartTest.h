#pragma once

// The quick horizontal bars of the white/colour/varnish row layouts: the
// white rows first, then colour beside white, then colour beside varnish.

#include "testprint/QuickBarTest.h"

class CWCVHoriSmartTest : public QuickBarTest {
public:
    CWCVHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                      const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // The colours, and the white and varnish channels unless the layout
    // leaves them out.
    bool PrintsChannel(int channel) const override;
    bool LeavesOutWhites() const;
    int GetPassStep(int pass) override;
    // A layout whose groups do not exceed its head levels gives the bars no
    // nozzle divisor: refused rather than drawn with a division by zero.
    std::string RefusalReason() const override;

    int m_nColumns = 0;
};
