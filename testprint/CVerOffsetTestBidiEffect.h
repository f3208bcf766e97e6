#pragma once

// The VerOffset bidirectional test: reference lines of the first channel's
// group-0 head, then each head's lines over parts of the head in both
// directions, the unshifted channels before the shifted ones.

#include <vector>

#include "testprint/BidiLineGeometry.h"
#include "testprint/KtTestBase.h"

class CVerOffsetTestBidiEffect : public KtTestBase {
public:
    CVerOffsetTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                             const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // The reference head, the colours (lines and labels), and the whites
    // whose lines the layout draws (not on eight channels) where the head
    // has bands for them.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    bool OddLayout() const;  // five or seven channels
    // The nozzle ranges (full, A, B, C) for the head.
    void SetRanges();

    BidiLineGeometry m_Lines;  // Pp, X1, T and the bands A, B, C
    int m_nFullFirst = 0;
    int m_nFullLast = 0;

private:
    void RefLines(int k);
    void WhiteRefs(int k);
    // Lines over A and B (second false) or B and C of channel k when it is
    // in the list.
    void Lines(int k, const std::vector<int>& set, bool second);
    void Labels(int k, const std::vector<int>& set);
    bool Draws(int k) const;
};
