#pragma once

// The VerOffset horizontal alignment: rows of numbered reference scales of
// the first channel's group-0 head, and the vernier scales of every head in
// the same rows, the unshifted channels first, each set numbered by its
// place in its own list.

#include <vector>

#include "testprint/KtTestBase.h"
#include "testprint/VernierScaleState.h"

class CVerOffsetTestHori : public KtTestBase {
public:
    CVerOffsetTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;

    bool OddLayout() const;  // five or seven channels

    VernierScaleState m_Vernier;

private:
    // Nozzles of the reference head (channel k, group 0) from its nozzle 0
    // to where the compared scales of the second group, on a head level of
    // its own, land after the feed that follows a reference row: the
    // numbers and label must end before them (the head's nozzles if they
    // land elsewhere).
    int OtherLevelMarksRow(int k);
    void Ref(int k, const std::vector<int>& list, int m);
    void Mov(int k, const std::vector<int>& list, int mode, int g);
    void WhiteMov(int k, int mode);
    void DrawOdd(int pass, int k);
    void DrawOther(int pass, int k);
};
