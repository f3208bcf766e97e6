#pragma once

// The vertical vernier of the vertical correction tests: 2n + 1 marks of
// five short lines each, the reference channel's numbered marks and the
// tested channel's marks one band row further apart per mark. One drawer
// for every family that prints the vernier.

class CTestPrintBase;

struct VertVernierGeometry {
    int X0 = 0;    // first column
    int n = 10;    // marks on each side of the middle
    int Lm = 0;    // mark length (a line covers Lm + 1 columns)
    int Bv = 0;    // overlap of a reference and a tested mark
    int Gv = 0;    // gap between mark pairs
    int Sp = 10;   // band row pitch of a mark's lines (the rows count in twos)
    int O = 40;    // band row offset of the first line
    int lines = 5; // lines per mark

    // Column of reference mark i; a tested mark starts Bv before its end.
    int ReferenceX(int i) const { return i * (2 * Lm - Bv + Gv) + X0; }
    // Band row of line j of a reference mark, with R band rows.
    int ReferenceRow(int R, int j) const { return R - 2 - 2 * (j * Sp + O); }
};

namespace vernier_reference {

// The reference marks in channel c's band rows, each numbered n - i (the
// middle one labelled with the tested channel's label) at first nozzle
// labelRow of group 0.
void DrawReferenceMarks(CTestPrintBase& test, const VertVernierGeometry& g, int c,
                        int testedChannel, int labelRow);

}  // namespace vernier_reference
