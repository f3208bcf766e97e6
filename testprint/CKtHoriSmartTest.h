#pragma once

// The Kt family's quick horizontal alignment: solid bars of every head over
// a low and a high band of the carriage's rows, side by side per channel,
// and rows of bars labelled with the channels.

#include "testprint/BesideBarLabels.h"
#include "testprint/KtTestBase.h"

class CKtHoriSmartTest : public KtTestBase {
public:
    CKtHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                     const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // Five or seven channels: every channel's bars; other layouts: the
    // colour channels' only.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // A bar over the rows first..last of all groups (H = N x G), in channel
    // c's head of group g from x, labelled when labelChannel is not negative.
    void DrawBar(int x, int first, int last, int c, int g, int labelChannel, int labelNumber);
    void DrawLowerBar(int c, int g);
    void DrawUpperBar(int c, int g);
    void DrawLabelBars(int number);
    int ColumnX(int c) const { return c * (m_nBarGap + m_nBarLen); }

    int m_nLabelCount = 0;  // Lc
    int m_nBarGap = 0;      // Wg
    int m_nBarLen = 0;      // Wl
    int m_nOverlapRows = 0; // Ov
    // The label bars' labels stand beside them.
    BesideBarLabels m_besideLabels{m_pGlyphs};
};
