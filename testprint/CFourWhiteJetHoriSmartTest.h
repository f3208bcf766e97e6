#pragma once

// The FourWhite quick horizontal test: solid bars of the white heads over
// the upper and lower third of the band beside labelled reference bars of
// the first channel.

#include <vector>

#include "testprint/FourWhiteLayout.h"
#include "testprint/BesideBarLabels.h"
#include "testprint/KtTestBase.h"

class CFourWhiteJetHoriSmartTest : public KtTestBase {
public:
    CFourWhiteJetHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                               const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // Channel 0 (the reference bars, labelled with the whites) and every
    // white channel; with the whites ahead only on two groups.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // The column of white channel k's bar (second: the second group of a
    // dummy pair).
    int WhiteBarX(int k, bool second) const;
    // The rows the media would move after the pass by the pattern's geometry;
    // some of them lie behind (white heads closer than 40 rows behind the
    // colours on the four-group layouts of eight and ten channels).
    int GeometryStep(int pass) const;
    // How many rows further on in the head the marks of the pass are drawn
    // (0 where the media stands where the geometry puts it).
    int RowShift(int pass) const;

    FourWhiteLayout m_Layout = FourWhiteLayout::Other;
    int m_nWhiteSlots = 0;  // Ws
    int m_nGap = 0;         // Q
    int m_nBarW = 0;        // Wb
    int m_nFifth = 0;       // r
    int m_nPitch = 0;       // F
    // The reference bars' labels stand beside them.
    BesideBarLabels m_besideLabels{m_pGlyphs};

private:
    enum class Range { Upper, Lower };
    void PlanFeeds();
    void Bar(Range range, int x, int c, int g);
    // Channel 0's reference row; label (labelChannel(i), labelSuffix(i)).
    // second: the second reference row of the plan (its labels one label
    // height further on).
    void ReferenceRow(int k, int (*channelOf)(int, int), int (*suffixOf)(int, int), int base,
                      bool second = false);
    void WhiteBars(int k, Range range, int g0, int g1);
    void DrawWhiteAhead(int pass, int k);

    // The feed after each pass and the shift of each pass's marks.
    std::vector<int> m_Feeds;
    std::vector<int> m_RowShifts;
    int m_nDrawShift = 0;  // RowShift of the pass being drawn
};
