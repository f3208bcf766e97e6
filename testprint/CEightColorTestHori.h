#pragma once

// The eight-colour family's horizontal alignment vernier: one scale per head
// at its channel's position (odd head groups one row further, further heads
// of a channel on one level further rows on), the reference rows of every
// head level first, then all upper and all lower brackets.

#include "testprint/BracketVernierTest.h"

class CEightColorTestHori : public BracketVernierTest {
public:
    CEightColorTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs);

    void DrawPassPattern(int pass, int channel) override;
    // Every head of a level gets a row of scales of its own; the reason
    // when the rows do not fit the heads.
    std::string FitPlanToHeads() override;
    // The channels of the heads of every level (their lower brackets), and
    // the reference head, channel 0.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    void DrawLevelReferenceRow(int level, int base, int ref);
    void DrawUpperRows(int base, int ref);
    void DrawLowerRows(int base);

    // The row of scales of head (c, j): its base is the row times the
    // nozzles a row takes.
    int RowOf(int c, int j) const;
    // Nozzles a row of scales takes for odd head groups: the row spacing
    // and the label band end (the label band ends under the last bracket
    // row on narrow heads).
    int OddGroupBase() const {
        return m_bNarrow ? 40 + m_nLabelGlyphH + m_Nozzles[3] + 5 : 80 + m_nLabelGlyphH + 101;
    }

private:
    bool m_bNarrow = false;  // heads under 512 nozzles
    // (channel, group) of a head index; false when the job has no such channel.
    bool HeadOf(int head, int* c, int* j) const;
    int LastRow() const;
    // Draws the scale of head (c, j) with the drawing state, at its place.
    void DrawHeadScale(int c, int j, int base, int drawChannel, int drawGroup);
};
