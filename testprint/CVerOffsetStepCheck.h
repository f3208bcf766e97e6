#pragma once

// The VerOffset step check: segments of the first two colour channels that,
// pass after pass, join into a staircase when every feed is exact.

#include <string>

#include "testprint/KtTestBase.h"

class CVerOffsetStepCheck : public KtTestBase {
public:
    CVerOffsetStepCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs);
    void ApplyStepChoice() override;
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    bool PrintsChannel(int channel) const override;

    // The band row of pass b's segments for channel k.
    int SegmentRow(int b, int k);

    int m_nStep = 0;           // Sq
    int m_nMarkSpacing = 24;
    int m_nSegmentLen = 0;     // Lc
    int m_nColumnPitch = 0;    // Pc
    int m_nPassShift = 0;      // Sh

private:
    void Refuse(const std::string& why);
    void DrawSegments(int k, int row, int x);
};
