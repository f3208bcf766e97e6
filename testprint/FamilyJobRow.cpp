/*
 * Turns a table row and the factory's request into a filled task. The X resolution has to be
 * settled first, since the scale ratio comes from it and the row width from the ratio.
 */
#include "testprint/FamilyJobRow.h"

#include "config/CGlobalParam.h"
#include "testprint/CTestFactroryBase.h"

void ApplyFamilyJobRow(CTestFactroryBase& f, const FamilyJobRow& row) {
    const CGlobalParam& p = *f.m_pParam;
    TaskItem& t = f.m_Task;
    t.m_nResolutionIndex = 0;
    t.m_nPrintYDpi = p.PrinterResolution;
    t.m_nSpeedIndex = f.m_nSpeedIndex == -1 ? p.Speed : f.m_nSpeedIndex;
    // A Request row without a given index (-1) gets 0, not 1.
    t.m_nPassIndex = row.pass == FamilyJobRow::Pass::Request && f.m_nPassIndex != -1
                         ? f.m_nPassIndex
                         : (row.pass == FamilyJobRow::Pass::One ? 1 : 0);
    t.m_nDirectionIndex = row.direction;
    t.m_nRows = row.rows;
    // An alignment test asked without a resolution prints at the calibration
    // resolution: a negative one would give negative widths.
    t.m_nPrintXDpi = row.dpi == FamilyJobRow::XDpi::Request && f.m_nResolution > 0
                         ? f.m_nResolution
                         : p.CaliResolutionX;
    f.m_dScale = p.CaliResolutionX > 0
                     ? static_cast<double>(t.m_nPrintXDpi) / p.CaliResolutionX
                     : 1.0;
    // The fraction is dropped: 900 over 600 dpi gives 1.5, and 651 bytes become 976, or 7808 dots.
    t.m_nBytesPerRow = static_cast<int>(f.m_dScale * row.baseWidth);
    t.m_nWidthDots = t.m_nBytesPerRow * 8;
}
