#pragma once

// What the head tilt checks of the newer families share: the mark geometry
// (start column, mark gap and unit, overlap of the two mark passes, side bar
// width) and the mark of one head group, a line over all its nozzles with
// the family's side bars.

#include "testprint/FlagKeepingTestBase.h"
#include "testprint/TiltLabels.h"

class LeanCheckBase : public FlagKeepingTestBase {
public:
    // Side bars beside each line.
    enum class Bars { Four, Two, None };

    LeanCheckBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                  const GlyphSet* glyphs, Bars bars, bool keepVerErrFlag = false);

    // The mark of head group g of channel c at column x.
    void DrawMark(int c, int g, int x);
    // The label of (c, g) centred on the mark at x, in the rows the feed
    // before the label pass laid past the marks (TiltLabels); partRow: the
    // nozzle where no head of the channel has such rows.
    void DrawMarkLabel(int c, int g, int x, int partRow);
    // Chooses the labels' glyphs for the marks' pitch, once it is set.
    void FitLabels() { m_Labels.Fit(*this, m_pGlyphs, m_nUnit + m_nGap); }
    // Bytes a row needs for marks up to the one at column lastX, with their
    // side bars and labels.
    int RowBytesToMark(int lastX) const;
    // The feed of the xWhite and Polaris checks: the channel less the
    // overlap, then one head, then the channel.
    int SharedPassStep(int pass) const;

    int m_nX0 = 0;       // first mark of channel 0
    int m_nGap = 0;      // G
    int m_nUnit = 0;     // U; marks are U + G apart
    int m_nOverlap = 0;  // nozzle rows the second pass overlaps the first
    int m_nBar = 0;      // side bar width N, 0 without bars
    Bars m_Bars;
    TiltLabels m_Labels;
};
