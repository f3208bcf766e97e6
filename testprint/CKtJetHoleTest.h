#pragma once

// The Kt family's nozzle check: per channel and head a block of four dash
// columns (one dash per nozzle) beside a solid block with the label.

#include "testprint/KtTestBase.h"

class CKtJetHoleTest : public KtTestBase {
public:
    CKtJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                   const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // Block columns of the layout.
    int BlockColumns() const;
    // Column where channel c's block starts.
    int BlockX(int c) const { return c * (3 * m_nDashGap + 4 * m_nDashLen + m_nBlockW + m_nColGap); }

    int m_nDashLen = 0;  // Dl
    int m_nBlockW = 0;   // Bw
    int m_nDashGap = 0;  // Dg
    int m_nColGap = 0;   // Cg
};
