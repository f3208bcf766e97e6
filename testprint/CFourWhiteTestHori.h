#pragma once

// The FourWhite horizontal alignment: rows of numbered reference scales of
// the first channel's group-0 head, and each white head's vernier scales in
// the same rows, once from its lower and once from its upper nozzles.

#include "testprint/KtTestBase.h"
#include "testprint/VernierScaleState.h"

class CFourWhiteTestHori : public KtTestBase {
public:
    CFourWhiteTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    void DrawPassPattern(int pass, int channel) override;
    // The reference head and the heads compared with it: the whites' roles
    // (with the sixth channel's on six channels), or the first two white
    // channels of the dummy layout; the other colours stay blank.
    bool PrintsChannel(int channel) const override;
    int GetPassStep(int pass) override;

    // One scale of the settings into channel c's head of group g (the shared
    // vernier drawer).
    void DrawVernierScale(int c, int g);
    // Four groups with eight (no dummy heads) or ten channels: the white
    // heads print behind the colours whatever their position.
    bool FourGroupRows() const;
    // Row origin of the second row of scales in the dummy layout.
    int SecondRow() const { return 40 + m_nLabelGlyphH + m_Vernier.nUpperLast + 5; }

    VernierScaleState m_Vernier;
    bool m_bDummy = false;

private:
    // Four groups of eight or ten channels (and the dummy layout of eight):
    // the white heads' scales print a feed of the white position after the
    // references.
    bool FeedsWhitePosition() const;
    void Refs(int k, int t);
    void Scales(int k, int set);  // M1 .. M8
    void DRef(int k, int t, int origin);
    void DMov(int k, int mode, int t, int origin);
    void DrawDummy(int pass, int k);
    void DrawWhitesBehind(int pass, int k);
    void DrawWhitesAhead(int pass, int k);
    // Nozzles of a head the media moves between two reference rows.
    int RefRowsApart();
    // Where the next reference scales' labels go: in a row of their own
    // (label slot) where the reference rows print over one another, as far
    // as rowsEnd nozzles from the row origin (0: the head's); the numbers of
    // `slots` reference rows a few rows apart in slots of their own (0:
    // in the numbers' row).
    void PlaceLabels(int slot, int rowsEnd, int slots);
};
