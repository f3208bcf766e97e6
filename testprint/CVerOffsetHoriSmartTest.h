#pragma once

// The VerOffset quick horizontal test: solid bars of each head over the
// upper and lower third of the band beside reference bars of the first
// channel's group-0 head, the unshifted channels first.

#include <string>
#include <vector>

#include "testprint/BesideBarLabels.h"
#include "testprint/KtTestBase.h"

class CVerOffsetHoriSmartTest : public KtTestBase {
public:
    CVerOffsetHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                            const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // Channel 0 (the reference bars) and the channels whose bar passes the
    // job has: on eight channels the offset heads' from pass 4 on, on four
    // or six the second pair of roles' from pass 4 on; five or seven
    // channels print every channel.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // A bar of this test's width over the nozzles first .. last (numbered
    // over all groups) of channel c's head of group g, labelled (labelChannel,
    // labelSuffix) unless labelChannel is negative. The drawing itself is
    // the shared PatternDrawers::DrawNozzleBar, which the other families'
    // quick tests call with their own bar width.
    void DrawNozzleBar(int x, int firstNozzle, int lastNozzle, int c, int g, int labelChannel,
                       int labelSuffix);

    int m_nGap = 0;      // Q
    int m_nBarW = 0;     // Wb
    int m_nFifth = 0;    // r
    int m_nPitch = 0;    // F
    // The reference bars' labels stand beside them.
    BesideBarLabels m_besideLabels{m_pGlyphs};

private:
    enum class Range { Upper, Lower, Reference };
    void Bar(Range range, int x, int c, int g, int labelChannel = -1, int labelSuffix = 0);
    void DrawEightChannels(int pass, int k);
    void DrawOddChannels(int pass, int k);
    void DrawFourRoles(int pass, int k);
};
