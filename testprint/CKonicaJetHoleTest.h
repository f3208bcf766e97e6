#pragma once

// The Konica family's nozzle check: per pass one head group of every
// channel side by side, each nozzle a short dash staggered over four
// columns, then a solid block of all nozzles with the channel's label.

#include "testprint/KonicaTestBase.h"

class CKonicaJetHoleTest : public KonicaTestBase {
public:
    CKonicaJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Block columns of the layout.
    int BlockColumns() const;
    int ChannelPitch() const { return 3 * m_nDashGap + 4 * m_nDashLen + m_nBlockW + m_nChannelGap; }

    int m_nBlockX = 0;
    int m_nDashLen = 0;     // Ld
    int m_nBlockW = 0;      // Bw
    int m_nDashGap = 0;     // Sd
    int m_nChannelGap = 0;  // Gc
};
