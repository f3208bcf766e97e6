#pragma once

// The Konica family's head arrangement check: combs of short lines in which
// every channel's comb falls between (and overlaps) the reference channel's,
// so that heads standing at one height continue each other's lines, and in
// a second pass a block per channel over the band's rows.

#include <span>

#include "testprint/KonicaTestBase.h"

// The comb sizes a drawing of the combs reads (other families' vertical
// tests keep one of their own and call the same drawer).
struct KonicaCombGeometry {
    int r0 = 5;  // nozzle of the first comb line
    int D = 0;   // comb length (a line covers D + 1 columns)
    int B = 0;   // overlap of neighbouring combs
    int P = 13;  // nozzle pitch of the comb lines
    int S3 = 0;  // distance between the comb blocks
    int K = 10;  // lines per comb
    int E = 0;   // first column
    int V = 0;   // width of the slot a label is centred in
};

class CKonicaVertTest : public KonicaTestBase {
public:
    CKonicaVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Pass 0 of channel c on any test object: blocks 1 and 2 (reference and
    // neighbour combs) in the first groups, block 3 in the second groups
    // when secondGroups is not empty. Each group gets its own label, numbered
    // by the group.
    static void DrawCombs(CTestPrintBase& test, const KonicaCombGeometry& geometry, int c,
                          std::span<const int> firstGroups, std::span<const int> secondGroups);
    // The combs of one channel for the layouts of one head per level and
    // group: blocks 1 and 2 in group 0, block 3 in group 1 when the heads of
    // one level do not fill the groups.
    void DrawCombs(int c);
    // The combs of six groups in three levels: groups 0, 2, 4 and 1, 3, 5.
    void DrawSixGroupCombs(int c);
    // Pass 1 of channel c: sets X1, then draws the block.
    void DrawChannelBlock(int c);

    KonicaCombGeometry m_Comb;
    int m_nBlockX = 0;    // X1
    int m_nBlockLen = 0;  // Lb
    int m_nBlockGap = 0;  // Gb
    // Sizes other families' vertical ladders read beside the combs: the
    // thick bars and the staircase.
    int m_nThickLines = 6, m_nThickGap = 23, m_nThickAddend = 2, m_nThickFirst = 3;
    int m_nThickBarW = 0, m_nThickOverlap = 0;
    int m_nStairStep = 0, m_nStairOverlap = 0, m_nStairSteps = 8;
};
