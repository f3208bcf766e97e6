#pragma once

// What the bidirectional tests of the newer families share: the line
// geometry (pitch, first column, flank bars, nozzle bands), the reference
// lines of channel 0 and the labels beside the lines.

#include <initializer_list>
#include <vector>

#include "testprint/BidiLineGeometry.h"
#include "testprint/FlagKeepingTestBase.h"

class BidiTestBase : public FlagKeepingTestBase {
public:
    BidiTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                 const GlyphSet* glyphs, bool keepVerErrFlag);

    // The nozzle bands for the heads the class lists; other heads get the
    // bands of a 512-nozzle head scaled to theirs.
    void SetBands(std::initializer_list<int> listed);
    // Bands scaled from those of the given 512-nozzle rows (first, last of
    // the reference, upper, middle and lower bands).
    void ScaleBands(const int (&rows512)[8]);
    // A full-height line of channel 0's first head at line index i, with the
    // flank bars one column apart (none when bars is false).
    void DrawReferenceLine(int i, bool bars);
    // The label (labelChannel, labelGroup) left of line index i, in channel
    // c's head of group g, at its top row (the default: the head's end).
    void DrawLineLabel(int c, int g, int i, int labelChannel, int labelGroup, int row = -1);
    // The label (labelChannel, labelGroup) of line index i, as DrawLineLabel
    // places it, drawn by channel c into its head of group g.
    bidi_lines::LineLabel LineLabelOf(int i, int labelChannel, int labelGroup, int c, int g) const;
    // Channel c's labels of the whole label pass, at the head's end; labels
    // wider than the pitch take turns with a row further in.
    void DrawLineLabels(int c, const std::vector<bidi_lines::LineLabel>& labels);
    // White channels apart from the colours: no lines of their own.
    bool WhiteApart() const;
    // Heads per head level, N / (L + 1), at least one.
    int GroupsPerLevel() const;

    BidiLineGeometry m_Lines;
    // The reference band, r0 .. r1.
    int m_nRefFirst = 0;
    int m_nRefLast = -1;
};
