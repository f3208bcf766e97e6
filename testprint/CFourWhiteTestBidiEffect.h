#pragma once

// The FourWhite bidirectional test: line segments of the white heads over
// parts of the head, printed in both directions, against full-height
// reference lines of the first channel.

#include <initializer_list>

#include "testprint/KtTestBase.h"

class CFourWhiteTestBidiEffect : public KtTestBase {
public:
    CFourWhiteTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                             const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // Channel 0 (the reference lines, or the dummy layout's labels) and
    // every white channel.
    bool PrintsChannel(int channel) const override;
    // Reference lines channel 0 draws: one per white head.
    int RefLineCount() const;
    int GetPassStep(int pass) override;

    struct Span {
        int first, last;
    };
    // The nozzle ranges for the head: full, A, B, C.
    void SetRanges();
    // A vertical line at x over the ranges, with its side marks when T > 0.
    void LineWithMarks(int c, int g, int x, std::initializer_list<Span> ranges);

    bool m_bDummy = false;
    int m_nBpp = 1;
    int m_nPitch = 0;   // Pp
    int m_nStartX = 0;  // X1
    int m_nMarkW = 0;   // T
    Span m_Full{}, m_A{}, m_B{}, m_C{};

private:
    void RefLines(int k);
    void WhitePair(int k, const Span& a, const Span& b);
    void Labels(int k);
    // Whether the pass draws the white heads' lines, or the reference lines.
    bool DrawsWhiteLines(int pass) const;
    bool DrawsRefLines(int pass) const;
    // The first nozzle of the labels' first row nearest `wanted` from which
    // every row of labels (rows of them) keeps clear of the lines printed
    // before the label pass, as the feeds since lay them (`wanted` where it
    // does, or where none does).
    int LabelTopClearOfLines(int wanted, int rows);
    void DummyLabels(int k);
    void DummyPair(int k, int q, const Span& a, const Span& b);
    int LabelShift() const { return 4 * m_nLabelGlyphW + Scaled(20); }
};
