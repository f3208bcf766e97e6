#pragma once

// The VerOffset head tilt check: a line per head of group 0 (and group 1)
// in two passes a quarter of a head apart, then the labels.

#include "testprint/KtTestBase.h"
#include "testprint/TiltLabels.h"

class CVerOffsetLeanCheck : public KtTestBase {
public:
    CVerOffsetLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;


    int LineX(int k) const { return 2 * k * (m_nUnit + m_nLineGap) + m_nMargin; }

    int m_nMarkW = 0;    // T
    int m_nMargin = 0;   // M
    int m_nLineGap = 0;  // Q
    int m_nUnit = 0;     // r
    int m_nQuarter = 0;  // H / 4
    TiltLabels m_Labels;
};
