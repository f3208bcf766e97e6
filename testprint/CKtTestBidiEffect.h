#pragma once

// The Kt family's bidirectional test: a ruler of full-height lines of the
// reference head, and per head a thin line over bands A and B in one pass
// and over bands B and C in a later one.

#include "testprint/BidiLineGeometry.h"
#include "testprint/KtTestBase.h"

class CKtTestBidiEffect : public KtTestBase {
public:
    CKtTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                      const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // Every channel but the whites whose heads stand apart from the colours.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    bool WhiteLayout() const;
    void DrawReferenceLines(int c);
    void DrawWhiteReferenceLines(int c);
    // Channel c's lines over bands A and B ("upper": the band A end of the
    // head) and over bands B and C, at line 2c in group 0 and 2c + 1 in
    // group 1, on any test object with its line geometry. A white channel
    // of a layout with the white heads apart draws none.
    static void DrawUpperLines(CTestPrintBase& test, const BidiLineGeometry& b, int c);
    static void DrawLowerLines(CTestPrintBase& test, const BidiLineGeometry& b, int c);
    void DrawUpperLines(int c) { DrawUpperLines(*this, m_Lines, c); }
    void DrawLowerLines(int c) { DrawLowerLines(*this, m_Lines, c); }
    // The labels (c, 0) and (c, 1) beside the lines of channel c.
    void DrawLabels(int c);

    BidiLineGeometry m_Lines;  // Lp, X0, d and the bands
};
