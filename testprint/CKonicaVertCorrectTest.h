#pragma once

// The Konica family's vertical correction: per pass one tested channel
// prints 2n + 1 marks beside the reference channel's numbered marks, each
// one band row further off than the one before; the operator reads the row
// offset at the pair whose lines join. It prints with the stored vertical
// corrections applied, so a corrected channel joins at 0.

#include "testprint/KonicaTestBase.h"
#include "testprint/VernierReference.h"

class CKonicaVertCorrectTest : public KonicaTestBase {
public:
    CKonicaVertCorrectTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // The reference head and the channel each pass tests.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // The tested marks of channel c on any test object with its geometry.
    static void DrawTestedMarks(CTestPrintBase& test, const VertVernierGeometry& g, int c);
    void DrawTestedMarks(int c) { DrawTestedMarks(*this, m_Vernier, c); }
    // The channel tested in a pass (-1: none).
    int TestedChannel(int pass) const;
    // First nozzle of the numbers and the label under the reference marks.
    int LabelRow() const;

    VertVernierGeometry m_Vernier;
    int m_nTested = 0;  // T
};
