#pragma once

// The Konica family's bidirectional test: a ruler of full-height lines the
// reference channel prints at every head's column, and per head a thin line
// over bands A and B in one pass and over bands B and C in a later one; in
// band B the two prints of a line lie on top of each other when the head
// prints at one place in both directions.

#include <utility>
#include <vector>

#include "testprint/BidiLineGeometry.h"
#include "testprint/KonicaTestBase.h"

class CKonicaTestBidiEffect : public KonicaTestBase {
public:
    CKonicaTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                          const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // The channels the layout's passes draw lines or labels for.
    bool PrintsChannel(int channel) const override;

    // Column of the line of channel c's head of group g.
    int LineX(int c, int g) const { return m_Lines.LineX(c * Groups() + g); }
    // The line of group k over bands A and B (lower) or B and C (upper).
    void DrawBidiLineLower(int c, int k);
    void DrawBidiLineUpper(int c, int k);
    // Groups 2k and 2k + 1; the colour-white-colour row hands over to the
    // pair forms below.
    void DrawBidiLinePairLower(int c, int k);
    void DrawBidiLinePairUpper(int c, int k);
    // The pairs of the colour-white-colour row on any test object: colour
    // channels at their own columns, the white channels' groups 2 and 3
    // after the colours' columns; marks step by the job's bits per dot.
    // bandsAB: bands A and B (the lower pair), else B and C (the upper).
    static void DrawBidiLinePairCwc(CTestPrintBase& test, const BidiLineGeometry& b, int c, int k,
                                    bool bandsAB);
    // The lines such a pair draws for channel c: (group, line index) each.
    static std::vector<std::pair<int, int>> PairCwcLines(const CTestPrintBase& test, int c, int k);
    static void DrawBidiLinePairLowerCwc(CTestPrintBase& test, const BidiLineGeometry& b, int c,
                                         int k) {
        DrawBidiLinePairCwc(test, b, c, k, true);
    }
    void DrawBidiLabels(int c);
    // The labels of every head of the colour-white-colour row, drawn by
    // channel 0, on any test object.
    static void DrawBidiLabelsCwc(CTestPrintBase& test, const BidiLineGeometry& b, int c,
                                  double scale);
    // The group whose rows carry the labels.
    static int LabelGroup(const CTestPrintBase& test, bool cwc);

    BidiLineGeometry m_Lines;  // Q, M, d and the bands
};
