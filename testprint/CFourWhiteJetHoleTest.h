#pragma once

// The FourWhite nozzle check: the colour channels' blocks first, head group
// by head group, then the white channels' blocks from the left edge again.

#include <string>

#include "testprint/KtTestBase.h"

class CFourWhiteJetHoleTest : public KtTestBase {
public:
    CFourWhiteJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                          const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Blocks across the row for the layout.
    int BlockColumns() const;
    int BlockUnit() const { return 3 * m_nDashGap + 4 * m_nDashLen + m_nBlockW + m_nBlockGap; }
    // Which channels (white or colour) and which head group a pass prints;
    // false when the pass prints nothing.
    bool PassPrints(int pass, bool* white, int* group) const;

    int m_nBlockX = 0;
    int m_nDashLen = 0;   // D
    int m_nDashGap = 0;   // S
    int m_nBlockW = 0;    // B
    int m_nBlockGap = 0;  // Q
};
