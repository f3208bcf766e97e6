#pragma once

// The Konica family's quick horizontal alignment: for every channel and
// head group solid bars side by side over a low and a high band of the
// heads' rows, and rows of labelled bars naming the channels.

#include "testprint/BesideBarLabels.h"
#include "testprint/KonicaTestBase.h"

class CKonicaHoriSmartTest : public KonicaTestBase {
public:
    CKonicaHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // The channels with bars of their own in the layout's passes, and
    // channel 0, which draws the label bars.
    bool PrintsChannel(int channel) const override;

    // A bar over the rows first..last of the whole channel (0 .. N), in the
    // nozzles of channel c's head of group g, labelled when labelChannel is
    // not negative.
    void DrawGroupBar(int x, int first, int last, int c, int g, int labelChannel, int labelNumber);
    void DrawLowBar(int c, int g);
    void DrawHighBar(int c, int g);
    // Whether channel c draws bars in group g, and at which column: in the
    // colour-white-colour row the whites' groups 2 and 3 draw only white
    // channels (from the left edge), the other groups only colour ones.
    bool DrawsBar(int c, int g) const;
    int BarX(int c, int g) const;
    // Label row v: channel 0's bars naming the channels; whiteRow >= 0 names
    // the white channels (i + colours, whiteRow) instead.
    void DrawLabelRow(int v, int whiteRow);
    int BarPitch() const { return m_nBarGap + m_nBarW; }

    int m_nLabelBars = 0;  // label bar count
    int m_nBarGap = 0;
    int m_nExtraRows = 0;  // E
    int m_nBarW = 0;       // W
    // The label bars' labels stand beside them.
    BesideBarLabels m_besideLabels{m_pGlyphs};
};
