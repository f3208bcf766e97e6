#pragma once

// A head's label in its nozzle-check block, placed so that it reads on its
// own: its box (the whole bytes it is copied into, the tens digit's too)
// lies on the block's solid run wherever the run's whole bytes hold it, and
// everything under the box on the head's rows is cut out, so that no dot of
// the block, of a dash or of a half-covered byte is left inside it (a label
// merged into a block it only partly covers does not read). The dashes and
// the block stay where they are.

class CTestPrintBase;

class NozzleBlockLabel {
public:
    // The label of (labelChannel, number, step) in channel c's head of group
    // g, in the solid run of columns first .. last, its top row at nozzle
    // `nozzle`: centred on the run's whole bytes when they hold the label
    // and its tens digit, else from the run's first whole byte on (reaching
    // past the run's end into the gap after the block).
    static void Place(CTestPrintBase& t, int c, int g, int first, int last, int nozzle,
                      int labelChannel, int number, int step);

    // The first column of the label (after its tens digit) that Place uses.
    static int Column(const CTestPrintBase& t, int first, int last, bool tens);

    // The standard nozzle block (staggered dashes from column x, dash length
    // d, gap s between dash columns; then a solid run 4 d wide over every
    // nozzle) with its label of (c, g, step) in the run's middle rows.
    // remainderDashes: nozzles past the last multiple of four get dashes too.
    static void DrawStandardBlock(CTestPrintBase& t, int c, int g, int x, int d, int s,
                                  bool remainderDashes, int step = 2);
};
