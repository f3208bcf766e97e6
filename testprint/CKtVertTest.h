#pragma once

// The Kt family's vertical alignment (head arrangement) check: bars of each
// channel that overlap the reference channel's, a comb of the two head
// groups, and a staircase per channel in the second pass.

#include "testprint/KtTestBase.h"
#include "testprint/LabelRowPlan.h"

class CKtVertTest : public KtTestBase {
public:
    CKtVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Five or seven channels with the white heads above the colours.
    bool WhiteLayout() const;

    int m_nBarW = 0, m_nBarOverlap = 0;          // Bw, Bo
    int m_nBarCount = 0, m_nBarPitch = 0;        // Vc, Vp
    int m_nBarRow = 5;                           // Vr
    int m_nGroupGap = 0;                         // Gp
    int m_nCombW = 0, m_nCombOverlap = 0;        // Cw, Co
    int m_nTeeth = 0, m_nToothPitch = 0;         // Ct, Pt
    int m_nStepW = 0, m_nStepOverlap = 0;        // Sw, Ss
    int m_nStairBlockW = 0, m_nStairGap = 0;     // Bk, 200s

private:
    // The bars of channel c in group g from column T (columns K of role 0).
    void DrawBars(int c, int g, int T, int K, int labelNumber);
    void DrawLongBar(int c, int g, int from, int K);
    void DrawComb(int c, int K);
    // The rows of the labels of the bars from column T and of the comb:
    // every channel's, so that each channel draws its own where the plan
    // of all puts it.
    LabelRowPlan BarLabels(int T, int K, int labelNumber) const;
    LabelRowPlan CombLabels(int K) const;
    int BarLabelRow() const { return m_nBarCount * m_nBarPitch + m_nBarRow; }
    // The long bar under labels whose rows take `height` nozzles.
    int LongBarRow(int height) const;
    // Pass 0 of the white layout: the colours' marks on their last nozzle
    // and the white channel's on its first, where the two rows of heads meet.
    void DrawWhiteLayoutJoinMarks(int c);
    int BarsWidth(int K) const { return m_nBarOverlap + (2 * K - 1) * (m_nBarW - m_nBarOverlap); }
};
