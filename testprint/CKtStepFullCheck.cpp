/*
 * Prints step lines in columns over the whole row width, with a pass count taken from the bed
 * length. ApplyStepChoice sets the step, the divisor and the pass count, and PreparePrint then
 * needs the divisor to spread the passes inside a column. DrawPassPattern repeats its sideways
 * position every m_nDivisor passes, while GetPassStep feeds the same step after each of them.
 */
#include "testprint/CKtStepFullCheck.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKtStepFullCheck::CKtStepFullCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                   const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    ApplyStepChoice();
}

void CKtStepFullCheck::ApplyStepChoice() {
    const CGlobalParam& p = *m_pParam;
    m_strRefusal.clear();
    const int pass = PassItem();
    if (pass == 0) {
        m_nPassNum = 0;
        return;
    }
    const int NG = p.HeadHoleNo * p.GroupNo;
    m_nStep = NG / pass;
    const int divisors[] = {1, 1, 2, 3, 5};
    const int T = m_nStepTableSet >= 0 && m_nStepTableSet <= 4 ? m_nStepTableSet : 0;
    m_nStep /= divisors[T];
    m_nDivisor = pass;
    m_nPassNum = 200;
    // Bed length over the feed of one pass in millimetres, at 25.4 to the inch; 200 passes stand
    // when either setting is not positive.
    if (p.MaxVerticalLength > 0 && p.RealPrinterResolution > 0)
        m_nPassNum = static_cast<int>(p.MaxVerticalLength /
                                      (NG / p.RealPrinterResolution * 25.4 / pass));
    if (m_nStep <= 0) {
        m_strRefusal = StepRefusal(m_nStepFeatherIndex, "step = " + std::to_string(m_nStep));
        m_nPassNum = 0;
    }
}

void CKtStepFullCheck::PreparePrint() {
    const double xDpi = m_pTask->m_nPrintXDpi;
    m_nColumnPitch = static_cast<int>(xDpi * 64 / 25.4 * m_dScale);
    m_nLineLen = static_cast<int>(xDpi * 40 / 25.4 * m_dScale);
    // At scale 1, 720 dpi and divisor 4, pitch 1814 and length 1133 give (681 + 30) / 3 = 237. The
    // last position then ends 30 columns inside the next column.
    m_nPassShift = m_nDivisor > 1
                       ? static_cast<int>(((m_nColumnPitch - m_nLineLen + 30) / (m_nDivisor - 1)) *
                                          m_dScale)
                       : 0;
}

void CKtStepFullCheck::DrawPassPattern(int k, int c) {
    if (m_nColumnPitch <= 0 || m_nDivisor <= 0) return;
    const int columns = (m_pTask->m_nBytesPerRow * 8 - 200) / m_nColumnPitch;
    CDataTransfer& rows = Channel(c);
    const int last = rows.GetLastRow();
    for (int j = 0; j < columns; ++j) {
        // Columns go to the reference colours in pairs: 0 and 1 to the first, 2 and 3 to the
        // second, 4 and 5 to the third, then over again.
        if (Role((j % 6) / 2) != c) continue;
        const int x = (k % m_nDivisor) * m_nPassShift + j * m_nColumnPitch;
        // Pass 0 draws one line, pass 1 two, and so on up to m_nDivisor lines, each one step
        // apart.
        for (int i = 0; i < std::min(k + 1, m_nDivisor); ++i)
            rows.DrawHorizontalLineRaw(last - i * m_nStep - 20, x, x + m_nLineLen);
    }
}

int CKtStepFullCheck::GetPassStep(int k) {
    return k >= 0 && k < m_nPassNum ? m_nStep : m_pParam->HeadHoleNo * m_pParam->GroupNo;
}

// The media step patterns are read on the three reference colours only.
bool CKtStepFullCheck::PrintsChannel(int c) const { return HoldsRole(c, 3); }
