#pragma once

// The Konica family's horizontal alignment: the reference head (group 0 of
// the reference colour) prints rows of numbered scales, and every compared
// head prints its vernier scales into the same rows, once with a lower and
// once with an upper band of its nozzles. The scale drawer is shared by the
// horizontal tests of the other families.

#include <vector>

#include "testprint/KonicaTestBase.h"
#include "testprint/VernierScaleState.h"

class CKonicaTestHori : public KonicaTestBase {
public:
    CKonicaTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    // The reference channel, and the channels with a role of a set that the
    // layout's passes compare.
    bool PrintsChannel(int channel) const override;

    // One scale into the rows of channel c's head of group g, as the state
    // describes it, on any test object (the other families call this with
    // their own state).
    static void DrawVernierScale(CTestPrintBase& test, const VernierScaleState& state, int c,
                                 int g);
    void DrawVernierScale(int c, int g) { DrawVernierScale(*this, m_Vernier, c, g); }

    enum class Set { A, B };
    // One row of reference scales, t = 0 .. 11.
    void DrawReferenceRow(int t);
    // The compared scales channel c prints for group g (mode 0 lower, 1 upper).
    void DrawGroupScales(int c, int g, Set set, int mode);
    // The scale columns of those scales: the columns whose role of the set
    // is channel c.
    std::vector<int> GroupScaleColumns(int c, int g, Set set, int mode) const;

    // Scale columns used by ColorNo (0 for a layout without scales).
    int ScaleColumns() const;
    // Column of tick 0 of scale column k.
    int ScaleX(int k) const;

    VernierScaleState m_Vernier;
};
