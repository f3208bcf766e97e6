#pragma once

// The TwoBit family's bidirectional test: line pitch, start column and flank
// bars in dots (times the bits per dot), lines of one head group or of a
// pair of head groups per part, by head groups and levels.

#include "testprint/BidiTestBase.h"

class CTwoBitTestBidiEffect : public BidiTestBase {
public:
    CTwoBitTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                          const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // Every channel of a layout with a row, but the silent whites and (out
    // of the CWC row mode) the whites apart from the colours.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;
    // A head layout without lines of its own would print its passes blank:
    // refused.
    std::string RefusalReason() const override;

    // Lines of head group t at line c x N + t.
    void DrawGroupUpperLines(int c, int t);
    void DrawGroupLowerLines(int c, int t);
    // Lines of head groups 2t and 2t + 1, on any test object with its line
    // geometry; the colour-white-colour row hands over to its own pairs.
    // The WCV test draws its pairs with these too.
    static void DrawUpperLines(BidiTestBase& test, int c, int t);
    static void DrawLowerLinesCWC(BidiTestBase& test, int c, int t);
    static void DrawLowerLines(BidiTestBase& test, int c, int t);
    // Channel 0's reference lines at every head's line.
    static void DrawReferenceLines(BidiTestBase& test, int c, bool barsEveryColumn);
    static int ReferenceLineCount(const BidiTestBase& test);
    void DrawLabels(int c);

    // Where the labels go, by head groups and levels (-1: no labels).
    int LabelPass() const;
    int LabelGroup() const;

private:
    static void DrawPair(BidiTestBase& test, int c, int t, bool upper);
    bool Silent(int c) const;
};
