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
    // Where the drawer puts a reference scale's numbers and its label: the
    // label by the middle tick stands in the numbers' row where it clears
    // +1 and -1, else in a row of its own right after the numbers' row (or
    // the state's label slot after it), as far as the rows before the row
    // of scales printed before hold it.
    static VernierMarkRows MarkRowsOf(const CTestPrintBase& test, const VernierScaleState& state);
    // The nozzles of one head the feed of a pass step of that many rows
    // moves the media by, as the feed's whole motor pulses move it (a
    // head's nozzles stand every GroupNo-th band row on one level, every
    // (GroupNo / levels)-th when the groups stand on several).
    static int NozzlesFed(CTestPrintBase& test, int rows);
    // Nozzles from the row origin a reference scale takes with its label in
    // a row of its own after the numbers'.
    static int RowsWithLabelRow(const CTestPrintBase& test, const VernierScaleState& state);
    // Column of the number under tick i, and of the label.
    static int NumberColumn(const CTestPrintBase& test, const VernierScaleState& state, int i);
    static int LabelColumn(const CTestPrintBase& test, const VernierScaleState& state);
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
    // Whether the numbers' shift clear of the brackets is set (at the first
    // pass drawn, once the feeds are known).
    bool m_bGlyphShiftSet = false;
};
