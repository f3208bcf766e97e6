#pragma once

// The WCV family's bidirectional test: the white heads' lines first, then
// the reference lines, the colours' lines and the varnish heads' lines,
// every group as a pair of head groups; labels last, all in channel 0.

#include "testprint/BidiTestBase.h"

class CWCVTestBidiEffect : public BidiTestBase {
public:
    CWCVTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // The colours, and the whites unless they stand apart from the colours
    // out of the CWC row mode (their line pairs are left out then).
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // The bands of every listed head, for other families' tests too.
    static void PrepareBands(BidiTestBase& t);
    static void DrawReferenceLines(BidiTestBase& t, int c);
    void DrawLabels(int c);
    // Channels C .. C + v - 1 are white, the rest above them varnish.
    int WhiteCount() const;
    // The kinds of channel a pass draws.
    enum class Kind { White, Colour, Varnish };
    Kind KindOf(int c) const;
    // The lines the passes since the media last moved drew before this one.
    std::vector<DrawnLine> LinesSinceFeed(int pass);

private:
    // Where the varnish lines leave no head group and no rows clear for the
    // labels (heads of few nozzles on one level), a label stands beside its
    // line instead, between its mark and the next line's, taken from the
    // widest label file whose labels fit there; null when none fits.
    void ChooseSideGlyphs();
    int SideRoom() const;
    void DrawSideLabels(int c, int g);

    const GlyphSet* m_pSideGlyphs = nullptr;
};
