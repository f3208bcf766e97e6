#pragma once

// The Kt family's horizontal alignment: rows of numbered reference scales
// of the reference head and the compared heads' vernier scales in the same
// rows, drawn with the shared vernier drawer.

#include "testprint/KtTestBase.h"
#include "testprint/VernierScaleState.h"

class CKtTestHori : public KtTestBase {
public:
    CKtTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    // Five or seven channels with the white heads above the colours.
    bool WhiteLayout() const;
    // The channels of the roles that draw scales (the reference role draws
    // the reference rows too).
    bool PrintsChannel(int channel) const override;
    // Whether colour role r has scales of its own on this layout.
    bool DrawsRole(int r) const;
    // Reference row t (-1 .. 3) of the reference head.
    void DrawReferenceRow(int t);
    // The compared scales of channel c in group g: first or second set,
    // mode 0 lower or 1 upper.
    void DrawComparedScales(int c, int g, bool secondSet, int mode);
    // The white channel's scales of the mode (not numbered, no label) in
    // column 0 for group 0 and column 1 for group 1, on any test object.
    static void DrawWhiteScales(CTestPrintBase& test, VernierScaleState& state, int c, int mode);
    static void DrawWhiteLowerScales(CTestPrintBase& test, VernierScaleState& state, int c) {
        DrawWhiteScales(test, state, c, 0);
    }
    void DrawWhiteLowerScales(int c) { DrawWhiteLowerScales(*this, m_Vernier, c); }

    // Nozzles from a row's origin its numbers and label may take: the
    // feed of (upper scale's last row + label height) x GroupNo between two
    // rows of scales, up to the first row the row before inks.
    static int RowsOfScaleRow(CTestPrintBase& t, const VernierScaleState& v);

    VernierScaleState m_Vernier;
};
