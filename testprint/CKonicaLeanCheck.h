#pragma once

// The Konica family's head tilt check: a full-height line per head printed
// in two passes with a feed between them, so that a tilted head shows as a
// sideways jump where the lines meet, then a pass of labels.

#include "testprint/KonicaTestBase.h"
#include "testprint/TiltLabels.h"

class CKonicaLeanCheck : public KonicaTestBase {
public:
    CKonicaLeanCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Whether the layout has tilt lines (GroupNo 4 or 2 at level 1, 6 or 3
    // at level 2).
    bool Drawn() const;
    // Column of channel c's first group.
    int ChannelX(int c) const;
    void DrawTiltLines(int c);
    void DrawTiltLabels(int c);
    // The label of group g's line at column xg (TiltLabels); nozzle: its
    // first nozzle where no head of the channel has rows past the lines.
    void DrawGroupLabel(int c, int g, int xg, int nozzle);

    int m_nFirstColumn = 0;  // X0
    int m_nGroupGap = 0;     // A
    int m_nLineGap = 0;      // w
    int m_nQuarterHead = 0;  // Q4
    int m_nMarkWidth = 0;    // c
    TiltLabels m_Labels;
};
