#pragma once

// The horizontal alignment vernier of the white/colour/varnish row layouts:
// the dot-multiplied bracket scales of the 2-bit vernier with the white rows
// in blocks of their own; it draws only in the WCV row mode.

#include "testprint/CTwoBitTestHori.h"

class CWCVTestHori : public CTwoBitTestHori {
public:
    CWCVTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                 const GlyphSet* glyphs);

    int GetPassStep(int pass) override;
    std::vector<PlanRow> PlanRows() const override;

private:
    void FillWcvBlocks();
};
