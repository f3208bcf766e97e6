#pragma once

// The eight-colour family's bidirectional test: one reference pass per head
// level (labels of that level's heads, the highest level first), then every
// head's lines, all levels of a channel at the same column.

#include "testprint/BidiTestBase.h"

class CEightColorTestBidiEffect : public BidiTestBase {
public:
    CEightColorTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale, int startX,
                              const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // The line at column x of channel c with its labels of level `level`.
    void DrawReferenceLine(int c, int x, int labelChannel, int labelGroup);
    void DrawUpperLines(int c, int g, int x);
    void DrawLowerLines(int c, int g, int x);

    // The label file the labels are drawn from (the job's own when its
    // labels fit between two lines).
    const GlyphSet* LabelGlyphs() const { return m_pLabelGlyphs; }
    // The column a label of line column x starts at (its tens digit, if
    // any, just right of the line's flank bar).
    int LabelColumn(int x, int labelChannel, int labelGroup) const;

private:
    // The reference line runs through every nozzle of the rows the Part
    // puts the labels in, and the lines stand closer than a label is wide:
    // a label stands beside its line, between its flank bar and the next
    // line's, taken from the widest label file whose labels fit there.
    void ChooseLabelGlyphs();
    int LabelRoom() const;
    void DrawSideLabel(int c, int x, int labelChannel, int labelGroup);
    // A line with the family's flank bars, 3W .. 4W - 1 off each side.
    void DrawLine(int c, int g, int x, int first, int last);
    void DrawReferencePass(int c, int j);
    void DrawLines(int c, bool upper);

    const GlyphSet* m_pLabelGlyphs = nullptr;
};
