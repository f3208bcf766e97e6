#pragma once

// The Kt family's step check: a staircase of short lines, one step per pass,
// so that each feed shows as the gap between two stairs.

#include "testprint/KtTestBase.h"

class CKtStepCheck : public KtTestBase {
public:
    CKtStepCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                 const GlyphSet* glyphs);
    void ApplyStepChoice() override;
    void PreparePrint() override;
    void DrawPassPattern(int pass, int channel) override;
    int GetPassStep(int pass) override;
    bool PrintsChannel(int channel) const override;
    void DrawStairColumn(int channel, int pass);

    int m_nStep = 0;        // Sq
    int m_nDivisor = 0;     // D
    int m_nLinePitch = 24;  // Lr
    int m_nLineLen = 0;     // Ll
    int m_nColumnPitch = 0; // Cp
    int m_nPassShift = 0;   // Ps
    // Columns the pass shifts share out over the passes.
    int m_nShiftSpan = 350;

protected:
    // Whether the step follows the colour-white-colour row's own rule.
    virtual bool CwcSteps() const;

private:
    int StairRow(int channel, int pass) const;
    void Refuse(const std::string& why);
};
