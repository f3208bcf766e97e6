#pragma once

// The Y motor calibration cross: every channel prints a cross, the media
// moves by the configured Y motor move length, and the crosses print again;
// the distance between the two rows of crosses measures the Y pulse size.

#include "testprint/KtTestBase.h"

class CTestYMotorCali : public KtTestBase {
public:
    CTestYMotorCali(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    int m_nCrossW = 0;    // L
    int m_nCrossGap = 50;
    int m_nBarRows = 3;
    int m_nStemW = 0;     // m
    int m_nFirstX = 0;

private:
    void DrawCross(int c);
};
