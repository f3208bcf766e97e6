#pragma once

// The quick horizontal bars of the white/colour/varnish row layouts: the
// white rows first, then colour beside white, then colour beside varnish.

#include "testprint/QuickBarTest.h"

class CWCVHoriSmartTest : public QuickBarTest {
public:
    CWCVHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                      const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // A layout whose groups do not exceed its head levels gives the bars no
    // nozzle divisor: refused rather than drawn with a division by zero.
    std::string RefusalReason() const override;

    int m_nColumns = 0;
};
