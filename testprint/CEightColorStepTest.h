#pragma once

// The eight-colour family's media step test: for channels 0, 1 and 2 in
// turn a reference pass of 21 numbered blocks of lines and, one nominal
// step later, a vernier pass whose block i lies 10 - i rows off; the block
// whose halves continue each other reads the feed error in rows.

#include "testprint/KtTestBase.h"

class CEightColorStepTest : public KtTestBase {
public:
    CEightColorStepTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    bool PrintsChannel(int channel) const override;

    int m_nStep = 0;         // S
    int m_nSegment = 0;      // W
    int m_nOverlap = 0;      // g (negative: the vernier starts inside)
    int m_nBlockPitch = 0;   // P
    int m_nLinePitch = 0;    // q
    int m_nLines = 0;        // r

private:
    void DrawReference(int c);
    void DrawVernier(int c);
};
