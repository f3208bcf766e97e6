#pragma once

// What every test class of the Konica family shares: the scale ratio with
// its truncated lengths, the layout words of the family (head level, group
// count) and the task's vertical-error flag each class sets or clears.

#include <string>

#include "testprint/CTestPrintBase.h"

class KonicaTestBase : public CTestPrintBase {
public:
    // boardGen3: whether the rows of the pattern get the stored vertical
    // error shifts in the conversion (only the vertical correction wants them).
    KonicaTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                   const GlyphSet* glyphs, bool boardGen3 = false);

    // (int)(scale x k): a length of the calibration resolution at the job's.
    int Scaled(double k) const { return static_cast<int>(m_dScale * k); }
    // Whether the layout is GroupNo g with the largest head level l.
    bool Layout(int g, int l) const;
    int Groups() const;
    int Nozzles() const;
    // Whether channel c is a white channel that the quick horizontal and
    // bidirectional tests leave blank: eight or ten channels in four groups
    // at level 1 with the whites apart from the colour rows.
    bool SkipsWhiteApart(int c) const;
    std::string RefusalReason() const override { return m_strRefusal; }

    double m_dScale = 1.0;
    // Why the pattern cannot print with these settings (empty: it can).
    std::string m_strRefusal;
};
