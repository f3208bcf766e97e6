#pragma once

// The lines of the bidirectional tests: thin vertical lines over two of
// three nozzle bands (A and B in one pass, B and C in the other), each with
// two marks beside it, so that band B shows whether a head prints at the
// same place in both directions. Shared by the families' bidirectional tests.

#include <vector>

class CTestPrintBase;

struct BidiLineGeometry {
    int pitch = 0;        // column distance of neighbouring heads' lines
    int firstColumn = 0;  // column of the first line
    int markWidth = 0;    // d: marks d wide at -5d and +4d (0: none)
    int markStep = 1;     // column step inside a mark (the bits per dot)
    int bandA[2] = {0, -1};
    int bandB[2] = {0, -1};
    int bandC[2] = {0, -1};
    bool bandsSet = false;

    // Column of line index i.
    int LineX(int i) const { return i * pitch + firstColumn; }
    // Bytes a row needs for lines 0 .. lines - 1 with their marks.
    int RowBytes(int lines) const { return (LineX(lines - 1) + 5 * markWidth) / 8 + 1; }
    // The bands of a head of that many nozzles (a head larger than the
    // listed ones takes the largest one's); false (unset) for others.
    bool SetBandsForHead(int headHoleNo);
};

namespace bidi_lines {

// A line at x over nozzles first..last of channel c's head of group g, with
// its two marks.
void DrawMarkedLine(CTestPrintBase& t, const BidiLineGeometry& b, int c, int g, int x, int first,
                    int last);
// The line over bands A and B, or over bands B and C (nothing when the
// bands are unset for the head).
void DrawBandsAB(CTestPrintBase& t, const BidiLineGeometry& b, int c, int g, int x);
void DrawBandsBC(CTestPrintBase& t, const BidiLineGeometry& b, int c, int g, int x);

// The reference ruler: count full-height marked lines of group 0 at lines
// 0 .. count - 1 (marks one column apart whatever the dot depth).
void DrawRuler(CTestPrintBase& t, const BidiLineGeometry& b, int c, int count);

// One label of the label pass: where its box starts (the pattern column the
// label is placed at), the label it shows, and the head that prints it.
struct LineLabel {
    int column;
    int labelChannel;
    int number;
    int channel;  // the channel that draws it
    int group;    // into that channel's head of this group
};

// The row each label stands in, row r from nozzle top - r x (label height
// + gap) of its head (the first row where the head has no such nozzles):
// the first row in which its box (whole bytes, with the tens digit in front
// of a two-digit label) stands apart, by the blank that makes each read on
// its own (glyph_layout::LabelBlank), from the box of every label already
// placed whose rows meet its own on the media (heads that print a lead
// apart land their rows of labels that far apart), the labels taken from
// left to right. Where the pitch holds the labels every one stays in row 0;
// labels wider than the pitch alternate between rows.
std::vector<int> LabelRows(const CTestPrintBase& t, const std::vector<LineLabel>& labels, int top,
                           int gap);

// Draws channel c's labels of the list in the label pass, the last one:
// row 0 with its top at nozzle `top` (and as many nozzles further as the
// feeds before fall short of their steps, CTestPrintBase::FeedShortfall),
// each further row a label height and `gap` nozzles further from the head's
// end (toward nozzle 0), as far as the head reaches.
void DrawLabels(CTestPrintBase& t, const std::vector<LineLabel>& labels, int c, int top, int gap);

}  // namespace bidi_lines
