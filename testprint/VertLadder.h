#pragma once

// The pieces of the vertical alignment ladders that the families draw with
// their own sizes: thin and thick bars, their labels, closing lines, the
// reference section, the two-row ladder of the white layouts, and the
// staircase with its block.

#include "testprint/LabelRowPlan.h"
#include "testprint/VertLadderGeometry.h"

class CTestPrintBase;

class VertLadder {
public:
    // N lines on nozzles R0 + jL of head group h, from x to x + W.
    static void ThinBar(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x);
    // Hc lines on nozzles I + j(G + E), each `thickness` nozzles thick, x .. x + V.
    static void ThickBar(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x,
                         int thickness);
    // The label (labelChannel, digit) centred in the cell at x, under thin
    // bars (from nozzle Tl) or thick bars (from nozzle Tt); in the second
    // row of labels (right after the first) when `second` and the ladder's
    // labels take two rows.
    static void ThinLabel(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x,
                          int labelChannel, int digit, bool second = false);
    // The column where the label of the cell at x starts.
    static int LabelColumn(const CTestPrintBase& t, const VertLadderGeometry& g, int x);
    static void ThickLabel(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x,
                           int labelChannel, int digit, bool second = false);
    // The labels under bars whose labels start at nozzle `first` and stand
    // `pitch` columns apart (a bar of the reference channel, then one of a
    // tested channel, in turn), each centred in its bar's cell of `cell`
    // columns: where two neighbours would not stand apart
    // (CTestPrintBase::LabelPitch), the tested channels' labels take a
    // second row, where the heads have the nozzles for it; where they have
    // not (a small head), every label of the row takes the widest smaller
    // label set in which neighbours stand apart (LabelRowPlan, laid with a
    // tested label between two reference ones). The channels' heads print
    // the same rows of the media, so the rule holds for the labels of every
    // channel together.
    static LabelRowPlan LabelPlan(const CTestPrintBase& t, int first, int pitch, int cell);
    // Nozzles the rows of those labels take.
    static int LabelHeight(const CTestPrintBase& t, int first, int pitch, int cell);
    // The line under the labels of thin bars, from x0 to x1.
    static void ClosingLine(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x0,
                            int x1);
    // The reference section over m channels on head group h: the reference
    // channel's m bars at 2iP, any other channel a < m one bar at (2a - 1)P,
    // each labelled with the group digit, and every drawing channel's
    // closing line.
    static void ReferenceSection(CTestPrintBase& t, const VertLadderGeometry& g, int c, int m,
                                 int h, int digit);
    // The two-row ladder of the xWhite and RowCross families (pass 0). With
    // groupsApart the reference thick bars lie on head group 1 and the second
    // heads are head groups 2 and 3 (RowCross without a white layout).
    static void TwoRowLadder(CTestPrintBase& t, const VertLadderGeometry& g, int c, bool groupsApart);
    // The staircase of 8 steps and the block of channel a, from its slot.
    static void StaircaseAndBlock(CTestPrintBase& t, const VertLadderGeometry& g, int a);
    // The feed of the ladders that print like the Kt vertical test: the
    // channel's height after every pass, 10 rows more after the first.
    static int LadderFeed(CTestPrintBase& t, int pass);

private:
    static void JoinTicks(CTestPrintBase& t, int c);
};
