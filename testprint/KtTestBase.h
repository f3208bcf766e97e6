#pragma once

// What every test class of the Kt family shares: the scale ratio, and a
// task whose rows get no vertical error shifts in the conversion.

#include <string>

#include "testprint/CTestPrintBase.h"

class KtTestBase : public CTestPrintBase {
public:
    KtTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
               const GlyphSet* glyphs);

    // (int)(scale x v): a length of the calibration resolution at the job's.
    int Scaled(double v) const { return static_cast<int>(m_dScale * v); }

    // The number of the PASS list item the task names, 1 taken as 2; 0 when
    // the index lies outside the list (m_strRefusal says so).
    int PassItem();
    std::string RefusalReason() const override { return m_strRefusal; }
    // The refusal of a step pattern the step settings leave no step: the
    // PASS item, the feather row `featherIndex` and `more` (the step's own
    // values) as keys and values.
    std::string StepRefusal(int featherIndex, const std::string& more) const;

    double m_dScale = 1.0;
    std::string m_strRefusal;
};
