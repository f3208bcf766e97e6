#pragma once

// The horizontal alignment vernier with the dot multiplier: every distance
// in dots, so 1-bit and 2-bit jobs print the same pattern; two rows of
// bracket scales per pass, the far blocks' references at the far offset.

#include "testprint/BracketVernierTest.h"

class CTwoBitTestHori : public BracketVernierTest {
public:
    CTwoBitTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs);

    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    std::vector<PlanRow> PlanRows() const override;

    int RowOffset() const;  // a
    int FarOffset() const;  // f

protected:
    int LabelDigitOf(int c, int j) const override;
    // Geometry shared with the white/colour/varnish row vernier.
    void SetMultipliedGeometry();
    // The TwoBit block lists by ColorNo.
    void FillTwoBitBlocks();
    // Feeds of the CWC row layout (true when it applies).
    bool CwcFeed(int pass, int* rows) const;
    int FeedR() const;
    int FeedS() const;
};
