#pragma once

// The pass plan of the bracket verniers that print two rows of scales per
// pass (one at the row offset, one at nozzle 0): reference rows, then the
// upper and the lower brackets of the same blocks, four blocks per group of
// four passes, the far blocks' references at the far offset; each head's
// brackets where its nozzles reach its references (FitPlanToHeads).

#include "testprint/BracketVernierTest.h"

class BlockRowVernierTest : public BracketVernierTest {
public:
    BlockRowVernierTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs);

    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    std::vector<PlanRow> PlanRows() const override;

    int RowOffset() const { return m_nLabelGlyphH + 101 + 80; }  // a
    int FarOffset() const;                                        // f

protected:
    // The block lists of the ColorNo layouts (blocks 2n and 2n + 1, n 0 .. 3).
    void FillCommonBlocks();

private:
    // Media rows, counted from the first pass's band end.
    struct Span {
        long first = 0, last = 0;
    };
    // The rows of the reference scales' numbers and labels: right after the
    // scales where no other mark lands there, else the first rows above
    // them that every reference row of the job has free of every mark and
    // of each other's glyphs (with heads on several levels the brackets of
    // another level's heads may land on the rows after a reference scale).
    void PlaceGlyphRows();
    bool m_bGlyphRowsPlaced = false;
};
