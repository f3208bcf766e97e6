#pragma once

// What the bidirectional tests of the newer families share: the line
// geometry (pitch, first column, flank bars, nozzle bands), the reference
// lines of channel 0 and the labels beside the lines.

#include <initializer_list>
#include <memory>
#include <vector>

#include "testprint/BidiLineGeometry.h"
#include "testprint/FlagKeepingTestBase.h"
#include "testprint/GlyphBands.h"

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
    // The label (labelChannel, labelGroup) left of line index i, drawn by
    // channel c into its head of group g.
    bidi_lines::LineLabel LineLabelOf(int i, int labelChannel, int labelGroup, int c, int g) const;
    // Channel c's labels of the whole label pass (every channel's labels
    // given, so that each channel lays the same rows), at the head's end;
    // labels wider than the pitch take turns with a row further in. The one
    // road a label beside a line is drawn by.
    void DrawLineLabels(int c, const std::vector<bidi_lines::LineLabel>& labels);

    // A line a pass drew since the media last moved: channel c's head of
    // group g at column x over nozzles first .. last, with the marks of
    // m_Lines beside it.
    struct DrawnLine {
        int channel, group, x, first, last;
    };
    // Where the label pass's labels stand: the head group that draws them
    // and each label's top nozzle.
    struct LabelPlaces {
        int group = 0;
        std::vector<int> tops;
    };
    // Places the labels (drawn by channel c) so that no label's box meets a
    // listed line on the media: in the rows DrawLineLabels gives them, in
    // `preferred` or else the first head group where they stand clear there;
    // else each row of labels in turn moves toward nozzle 0 (a label height
    // and a gap clear of the row before it) to the first rows where all of
    // its labels stand clear. Where nothing is clear, DrawLineLabels' rows
    // in `preferred`.
    LabelPlaces PlaceLabelsClearOf(int c, int preferred,
                                   const std::vector<bidi_lines::LineLabel>& labels,
                                   const std::vector<DrawnLine>& lines) const;
    // Whether every one of channel c's labels of the list, as placed, has
    // its box clear of the listed lines on the media.
    bool PlacedLabelsClear(int c, const std::vector<bidi_lines::LineLabel>& labels,
                           const LabelPlaces& places, const std::vector<DrawnLine>& lines) const;
    // Channel c's labels of the list, as placed.
    void DrawPlacedLabels(int c, const std::vector<bidi_lines::LineLabel>& labels,
                          const LabelPlaces& places);

    // The widest of the job's glyph set and the smaller ones whose labels
    // (with a tens digit where a label of the layout has one) fit `room`
    // columns from a whole byte: a label beside its line. Null when none
    // does. The smaller sets are read when first needed, before the print.
    const GlyphSet* SideLabelGlyphs(int room);

    // White channels apart from the colours: no lines of their own.
    bool WhiteApart() const;
    // Heads per head level, N / (L + 1), at least one.
    int GroupsPerLevel() const;

    BidiLineGeometry m_Lines;
    // The reference band, r0 .. r1.
    int m_nRefFirst = 0;
    int m_nRefLast = -1;

private:
    std::unique_ptr<GlyphBands> m_sideBands;
    // Whether label l, drawn by channel c into its head of group g with its
    // top at nozzle n, has its box meet a listed line on the media.
    bool LabelMeetsLine(int c, int g, const bidi_lines::LineLabel& l, int n,
                        const std::vector<DrawnLine>& lines) const;
};
