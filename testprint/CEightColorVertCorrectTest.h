#pragma once

// The vertical correction vernier of the eight-colour family: the reference
// channel prints 2n + 1 numbered marks in every pass, and each pass tests
// one more channel, whose marks are shifted by n ... -n band rows. The mark
// where both sets of lines continue each other reads the channel's error.

#include "testprint/KtTestBase.h"
#include "testprint/VernierReference.h"

class CEightColorVertCorrectTest : public KtTestBase {
public:
    CEightColorVertCorrectTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                               const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // Channel 0 (the reference scale) and the channel each pass tests:
    // pass p tests channel p + 1.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // The reference marks with their numbers and, at the centre, the label
    // of the channel under test, drawn into channel c (the one reference
    // drawer of every family's vernier).
    void DrawReferenceScale(int c);
    // The nozzle of head group 0 where the numbers and the label start.
    int LabelRow() const;

    VertVernierGeometry m_Vernier;
    int m_nLabelChannel = 0;  // the channel under test
};
