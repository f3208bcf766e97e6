#pragma once

// The lines of the bidirectional tests: thin vertical lines over two of
// three nozzle bands (A and B in one pass, B and C in the other), each with
// two marks beside it, so that band B shows whether a head prints at the
// same place in both directions. Shared by the families' bidirectional tests.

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

}  // namespace bidi_lines
