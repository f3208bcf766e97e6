/*
 * Draws one head group's tilt mark and its label, and works out how many bytes a row needs to hold
 * them. All three build on the same unit and bar width, so a change to the mark's outline here or
 * in DrawTiltLine has to be carried into RowBytesToMark. The geometry fields start at 0 and must
 * be set before drawing.
 */
#include "testprint/LeanCheckBase.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "testprint/PatternDrawers.h"

LeanCheckBase::LeanCheckBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                             const GlyphSet* glyphs, Bars bars, bool keepVerErrFlag)
    : FlagKeepingTestBase(host, task, scale, startX, glyphs, keepVerErrFlag), m_Bars(bars) {}

void LeanCheckBase::DrawMark(int c, int g, int x) {
    const int H = m_pParam->HeadHoleNo;
    const int N = m_nBar;
    switch (m_Bars) {
        case Bars::Four:
            PatternDrawers::DrawTiltLine(*this, c, g, x, N, m_nUnit);
            break;
        case Bars::Two: {
            CDataTransfer& band = Channel(c);
            band.DrawVerticalLine(g, x, 0, H - 1);
            // Each bar is 2 N wide: with N = 4 they cover x - 20 to x - 13 and x + 12 to x + 19.
            for (int i = 0; i < 2 * N; ++i) {
                band.DrawVerticalLine(g, x - 5 * N + i, 0, H - 1);
                band.DrawVerticalLine(g, x + 3 * N + i, 0, H - 1);
            }
            break;
        }
        case Bars::None:
            PatternDrawers::DrawTiltLine(*this, c, g, x, 0, m_nUnit);
            break;
    }
}

void LeanCheckBase::DrawMarkLabel(int c, int g, int x, int partRow) {
    // The label pass follows the second pass of marks.
    m_Labels.Draw(*this, c, g, x, m_nUnit, GetPassStep(1), c, g, partRow);
}

int LeanCheckBase::RowBytesToMark(int lastX) const {
    const int N = m_nBar;
    const int U = m_nUnit;
    int right = lastX;
    // The outermost column the side bars reach: N = 2 and U = 10 give lastX + 49, the last column
    // DrawTiltLine fills.
    if (m_Bars == Bars::Four && N > 0) right = lastX + 5 * N + 4 * U - 1;
    if (m_Bars == Bars::Two && N > 0) right = lastX + 5 * N - 1;
    // The label's bytes start at the byte of its first column.
    const int labelRight = lastX + (U - 8 * m_nLabelGlyphW) / 2 + 8 * m_nLabelGlyphW + 7;
    return std::max(right, labelRight) / 8 + 1;
}

int LeanCheckBase::SharedPassStep(int pass) const {
    const CGlobalParam& p = *m_pParam;
    switch (pass) {
        case 0: return p.HeadHoleNo * p.GroupNo - m_nOverlap;
        case 1: return p.HeadHoleNo;
        case 2: return p.HeadHoleNo * p.GroupNo;
        default: return 0;
    }
}
