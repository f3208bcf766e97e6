#pragma once

// The RowCross family's bidirectional test: plain lines (no flank bars) of
// every head group; in the white layout the white heads' reference lines
// print first, a head's height before the others.

#include "testprint/BidiTestBase.h"

class CRowCrossTestBidiEffect : public BidiTestBase {
public:
    CRowCrossTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                            const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // Every channel but the whites apart from the colours.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    bool WhiteLayout() const;
    void DrawReferenceLines(int c);
    void DrawWhiteReferenceLines(int c);
    void DrawUpperLines(int c);
    void DrawLowerLines(int c);
    void DrawLabels(int c);

private:
    bool Skipped(int c) const;
};
