#pragma once

// The VerOffset vertical alignment: rows of short bars of the heads without
// a vertical offset against the first channel's, then solid blocks of the
// offset channels over blocks of the first channel.

#include <string>

#include "testprint/KtTestBase.h"
#include "testprint/LabelRowPlan.h"

class CVerOffsetVertTest : public KtTestBase {
public:
    CVerOffsetVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Whether the bar rows are laid out for heads of H nozzles: the listed
    // sizes, and heads larger than the largest of them, which take its rows.
    static bool HeadFits(int H);
    // The head sizes the bar rows are laid out for ("128, 256, ≥ 512").
    static std::string HeadSizesText();
    int LabelNozzle() const { return m_nRows * m_nRowPitch + m_nFirstRow; }  // SN
    // The rows of the two groups' labels (every channel's).
    LabelRowPlan TwoGroupLabels() const;
    // The labels of the one-group ladder: the tested channels' a short step
    // from the reference channel's take the next row.
    LabelRowPlan OneGroupLabels() const;

    int m_nBarLen = 0;      // A
    int m_nOverlap = 0;     // v
    int m_nGroupGap = 0;    // F
    int m_nRows = 0;        // Nr
    int m_nRowPitch = 0;    // Gp
    int m_nFirstRow = 0;    // H0
    int m_nBlockW = 0;      // Bw
    int m_nBars = 0;        // Nb
    int m_nBarSpacing = 0;  // Sp
    int m_nFirstBar = 0;    // d0
    int m_nBlockStart = 0;  // h0
    int m_nBarExtra = 0;    // e2
    int m_nSolidGap = 0;    // E
    int m_nSolidW = 0;      // Bs

private:
    // Nr lines from x over A columns in channel c's head of group g.
    void DrawShortBar(int c, int g, int x);
    void DrawOneGroup(int k);
    void DrawTwoGroups(int k);

    void DrawSolidBlocks(int k);

private:
};
