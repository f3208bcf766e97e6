#pragma once

// The quick horizontal bars of 2-bit jobs: bars and gaps in dots, one plan
// per (GroupNo, head level) layout; white heads printed apart take no part.

#include "testprint/QuickBarTest.h"

class CTwoBitHoriSmartTest : public QuickBarTest {
public:
    CTwoBitHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // Every channel of a layout with a bar plan, but the whites apart from
    // the colours.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;
    // A layout without a plan would print its passes blank: refused.
    std::string RefusalReason() const override;

    // Blocks side by side (also the WCV family's, which differs for 8 and 12).
    static int ColumnCount(const CGlobalParam& p, bool wcv);
    // Label count of the TwoBit and WCV families.
    static int LabelCountOf(const CGlobalParam& p);

    int m_nColumns = 0;

private:
    // The six-group, three-level layout of the CWC rows: colour heads in the
    // outer passes, white heads in the middle ones under the colour columns.
    void DrawCwcPlan(int pass, int channel);
};
