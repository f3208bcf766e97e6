#pragma once

// The labels of the quick horizontal patterns' reference bars. A reference
// bar stands on the columns of its channel's own bars, whose upper and lower
// halves, and the other head groups' bars the feeds bring under it, cover
// the rows the label would take inside the bar: there it would print over
// another head's ink. Beside the bar, in the gap before the next bar, no
// bar ever prints, so the label stands there, at the rows it would take in
// the bar. The gap is narrower than the job's own label glyphs on most
// layouts: the label then takes the widest of the program's smaller label
// sets whose box fits the gap (all sets are 32 rows high).

#include "testprint/GlyphBands.h"

class CTestPrintBase;

class BesideBarLabels {
public:
    // own: the job's glyph set (its folder holds the smaller sets too).
    explicit BesideBarLabels(const GlyphSet* own) : m_bands(own) {}

    // The label of (labelChannel, number) copied into channel c's head of
    // group g from nozzle row, its box inside the columns from .. to
    // (centred, whole bytes). False, with nothing drawn, when no label set's
    // box fits there.
    bool Draw(CTestPrintBase& t, int c, int g, int from, int to, int row, int labelChannel,
              int number) const;
    // The bar of PatternDrawers::DrawNozzleBar (nozzle numbers over all
    // groups) from x, W + 1 columns, and its label, when labelChannel is not
    // negative, beside it in the gap of `gap` columns before the next bar
    // (where no label set fits the gap, inside the bar as that drawer puts
    // it). labelRowShift moves the label's rows from the middle of the bar
    // (nozzles).
    void DrawBar(CTestPrintBase& t, int x, int firstNozzle, int lastNozzle, int c, int g,
                 int labelChannel, int number, int W, int gap, int labelRowShift = 0) const;
    // The nozzle row of a label placed in a bar over the nozzles first ..
    // last of one head: the rows it takes inside the bar.
    static int RowInBar(const CTestPrintBase& t, int first, int last);

    // The gap of `gap` columns beside a bar (from the column after the bar
    // to the one before the next bar), widened where a label of the layout
    // has two digits to the columns the smallest label set's label with its
    // tens digit takes wherever the gap falls in its bytes: the patterns'
    // gaps hold their labels of one digit, and a label that fits no gap
    // would stand in its bar, where the other heads' bars print.
    int GapFor(const CTestPrintBase& t, int gap) const;
    // The label set Draw takes for the columns from .. to, with a tens digit
    // or without (null: none fits).
    const GlyphSet* SetFor(int from, int to, bool tens = false) const;
    // Where a box of these bytes starts, centred in the columns from .. to
    // on whole bytes (its first column); -1 when it does not fit.
    static int BoxStart(int bytes, int from, int to);

private:
    // The job's own set and the smaller ones, read before the print moves.
    GlyphBands m_bands;
};
