#pragma once

// The nozzle check of the eight-colour family: one pass, the heads of each
// head level side by side, odd levels moved right by a level's width; the
// diagnostic form (IsDebug) adds solid blocks and cross marks that the
// partner head prints over as well. Where the white heads sit off the
// colour heads' rows (WhiteHeadVerPos), the heads that print later print a
// pass of their own, after a feed of their lead, onto the rows the others
// printed.

#include "testprint/JetHoleTestBase.h"

class CEightColorJetHoleTest : public JetHoleTestBase {
public:
    CEightColorJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX, const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    void DrawJetHoleBlock(int c, int k);
    void DrawJetHoleBlockDebug(int c, int k);
    void DrawGreyJetHoleBlock(int c, int k) { DrawGreyBlock(c, k, true); }
    // The five cross marks of head k of channel c from column m, and the
    // same on the partner head.
    void DrawCrossMarks(int c, int k, int m, bool evenColumns);
    // Whether white channel c's head of group k prints its block at the
    // columns of colour channel c - C: the layout puts the white heads
    // apart and the white head stands on another head level than that
    // colour head (on the same level both would print on the same rows).
    bool WhiteApartAt(int c, int k) const;
    // Whether some white head would share its colour head's rows.
    bool AnyWhiteOnColourRows() const;
    // Whether the white heads sit off the colour heads' rows, so that the
    // heads that print later take a pass of their own.
    bool LaterHeadsApart() const;
    bool PlacesByLead() const override { return LaterHeadsApart(); }

    int m_nGroupsPerLevel = 1;  // n
    int m_nLevelShift = 0;
    int m_nCrossCount = 5;
    int m_nCrossSize = 0;       // a
    int m_nCrossFirst = 0;
    int m_nCrossSpacing = 0;
    int m_nPartnerChannel = 0;
    int m_nPartnerGroup = 0;

protected:
    void DrawGreyMarks(int c, int k, int m) override { DrawCrossMarks(c, k, m, true); }

private:
    void DrawCross(int c, int g, int m, int y, bool evenColumns);
};
