#pragma once

// The Polaris horizontal alignment vernier: every head group of a channel
// prints its tested scale at once in its own slice of nozzles, beside a
// reference scale of three-column ticks over all slices; the second half
// repeats it with the slices moved by the reserve.

#include "testprint/BracketVernierTest.h"

class CPolarisTestHoriNew : public BracketVernierTest {
public:
    static constexpr int kReserve = 30;

    CPolarisTestHoriNew(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    void DrawReferenceScale(int c, int g, bool digits);
    void DrawTestScale(int c);
    void DrawReferenceRow(int block, bool digits, int c);
    void DrawTestRow(int block);
    void DrawShiftedTestRow(int block);

    // Nozzles of head group j's slice.
    int SliceFirst(int j) const;
    int SliceLast(int j) const;

    int m_nRefFirst = 0;
    int m_nRefLast = 0;
    int m_nSliceShift = 0;  // 0, or the reserve in the second half
};
