#include "testprint/CTestYMotorCali.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CTestYMotorCali::CTestYMotorCali(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 3;
    // Wide enough for every channel's cross: the last one ends at
    // (ColorNo - 1) (L + 50) + L.
    const int L = Scaled(200);
    const int lastColumn = (m_pParam->ColorNo - 1) * (L + 50) + L;
    task->m_nBytesPerRow = std::max(Scaled(200), lastColumn / 8 + 1);
}

void CTestYMotorCali::PreparePrint() {
    m_nCrossW = Scaled(200);
    m_nCrossGap = 50;
    m_nBarRows = 3;
    m_nStemW = Scaled(5);
    m_nFirstX = 0;
}

void CTestYMotorCali::DrawCross(int c) {
    const int H = m_pParam->HeadHoleNo;
    const int x = m_nFirstX + c * (m_nCrossW + m_nCrossGap);
    CDataTransfer& band = Channel(c);
    for (int r = 0; r < m_nBarRows; ++r) band.DrawHorizontalLineRaw(H / 2 + r, x, x + m_nCrossW);
    // The stem runs over the head's rows; a band of one head's rows has no
    // row H, so the stem stops at the band's last row.
    const int last = std::min(H, band.m_nBandRows - 1);
    for (int i = 0; i < m_nStemW; ++i) band.DrawVerticalLineRaw(x + m_nCrossW / 2 + i, 0, last);
}

void CTestYMotorCali::DrawPassPattern(int pass, int c) {
    if (pass == 0 || pass == 2) DrawCross(c);
}

// The only feed is one Y motor move, after the middle pass.
int CTestYMotorCali::GetPassStep(int pass) { return pass == 1 ? kYMotorMoveStep : 0; }
