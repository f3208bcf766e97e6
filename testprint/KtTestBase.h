#pragma once

// What every test class of the Kt family shares: the scale ratio, and a
// task whose rows get no vertical error shifts in the conversion.

#include "testprint/CTestPrintBase.h"

class KtTestBase : public CTestPrintBase {
public:
    KtTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
               const GlyphSet* glyphs);

    // (int)(scale x v): a length of the calibration resolution at the job's.
    int Scaled(double v) const { return static_cast<int>(m_dScale * v); }

    double m_dScale = 1.0;
};
