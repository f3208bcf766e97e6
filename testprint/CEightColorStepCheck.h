#pragma once

// The eight-colour family's step check: the Kt step check's lines and feeds
// (one implementation), with the family's own width and pass shifts and
// without the colour-white-colour step rule.

#include "testprint/CKtStepCheck.h"

class CEightColorStepCheck : public CKtStepCheck {
public:
    CEightColorStepCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs);

protected:
    bool CwcSteps() const override { return false; }
};
