#pragma once

// The horizontal alignment vernier of the layouts whose white heads sit in
// the colour row: four blocks of four passes (reference row, nothing, upper
// brackets, lower brackets), two blocks per head group, the colour roles and
// the white heads at fixed scale positions.

#include "testprint/BracketVernierTest.h"

class CxWhiteTestHori : public BracketVernierTest {
public:
    CxWhiteTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    // The reference head and the heads of the roles the rows of the passes
    // the job has compare.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // The colour role of scale position i in block k (-1: no such position).
    int RoleAt(int k, int i) const;
    void DrawReferenceRow(int k);
    void DrawTestPass(int k, int channel, bool upper);

private:
    void SetGeometry();
    int LastPosition() const;
};
