#pragma once

// The drawers several pattern families share: each works on the test print
// it is given and draws into one channel's rows with the transfer objects'
// primitives. Every family calls these; none keeps a copy of its own.

class CTestPrintBase;

class PatternDrawers {
public:
    // One nozzle-check block of channel c's head of group g from column X:
    // four dash columns of width D, S apart (nozzle 4i + k in column 3 - k),
    // then a solid block 4D wide, with the label (c, g) centred in it.
    // remainderDashes: the nozzles of an incomplete last four get dashes too.
    static void DrawJetHoleBlock(CTestPrintBase& t, int c, int g, int X, int D, int S,
                                 bool remainderDashes);
    // A solid bar from x to x + W over the nozzles first / G .. last / G (the
    // range given over all groups), with the label inside it when
    // labelChannel is not negative.
    static void DrawNozzleBar(CTestPrintBase& t, int x, int firstNozzle, int lastNozzle, int c,
                              int g, int labelChannel, int labelSuffix, int W);
    // The label (c, g) copied into channel c's head of group g at (x, row).
    static void DrawChannelLabel(CTestPrintBase& t, int c, int g, int x, int row);
    // The staircase and block that mark the last channel of a five- or
    // seven-channel layout: steps of width R overlapping by P, N steps, block
    // E after them and B wide.
    static void DrawExtraChannelMarks(CTestPrintBase& t, int c, int R, int P, int N, int E, int B);
    // A staircase of 8 steps over all band rows from column X (steps of
    // width Sw overlapping by Ss), then a block Bk wide.
    static void DrawStaircase(CTestPrintBase& t, int c, int X, int Sw, int Ss, int Bk);
    // A tilt line of channel c's head of group g over all its nozzles at x,
    // with side marks Mw wide (none for Mw 0), Lt the line step.
    static void DrawTiltLine(CTestPrintBase& t, int c, int g, int x, int Mw, int Lt);
};
