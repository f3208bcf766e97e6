#include "testprint/CWCVJetHoleTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CWCVJetHoleTest::CWCVJetHoleTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : JetHoleTestBase(host, task, scale, startX, glyphs, true) {
    m_nPassNum = 1;
    const int b = Bits();
    m_nDashLen = b * Scaled(60);
    m_nDashGap = b * Scaled(2);
    m_nBlockW = b * Scaled(240);
    m_nChannelGap = b * Scaled(40);
    // White and varnish heads on the colour heads' rows print in columns of
    // their own.
    const int columns = AnyOnColourRows() ? m_pParam->ColorNo : m_nColourNum;
    task->m_nBytesPerRow = RowBytesOf(columns * m_pParam->GroupNo, 10);
}

int CWCVJetHoleTest::SharedColumn(int c) const {
    const CGlobalParam& p = *m_pParam;
    const int C = m_nColourNum;
    const int whiteSlots =
        p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8 ? 4 : 2;
    if (c >= C + whiteSlots) return c - C - whiteSlots;
    if (c >= C) return c - C;
    return c;
}

bool CWCVJetHoleTest::OnColourRows(int c, int k) const {
    const int column = SharedColumn(c);
    return column != c && SameHeadLevel(c, k, column, k);
}

bool CWCVJetHoleTest::AnyOnColourRows() const {
    for (int c = m_nColourNum; c < m_pParam->ColorNo; ++c)
        for (int k = 0; k < m_pParam->GroupNo; ++k)
            if (OnColourRows(c, k)) return true;
    return false;
}

int CWCVJetHoleTest::BlockXOf(int c, int k) const {
    // White and varnish blocks share the first colour blocks' columns where
    // their heads print in other rows; on the colour heads' rows they would
    // print over those blocks, and take columns of their own.
    const int column = OnColourRows(c, k) ? c : SharedColumn(c);
    return (column * m_pParam->GroupNo + k) * BlockPitch();
}

void CWCVJetHoleTest::DrawJetHoleBlock(int c, int k) {
    if (Bits() > 1) {
        DrawGreyJetHoleBlock(c, k);
        return;
    }
    const int d = m_nDashLen, g = m_nDashGap, e = m_nBlockW;
    DrawDashes(c, k);
    DrawSolid(c, k, m_nBlockX + 3 * g + 4 * d, e);
    DrawBlockLabel(c, k, m_nBlockX + 3 * g + 4 * d, m_nBlockX + 3 * g + 4 * d + e - 1,
                   LabelGroup(c, k));
}

void CWCVJetHoleTest::DrawPassPattern(int, int channel) {
    for (int k = 0; k < m_pParam->GroupNo; ++k) {
        m_nBlockX = BlockXOf(channel, k);
        DrawJetHoleBlock(channel, k);
    }
}

int CWCVJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return pass == 0 && p.PrintVer == 5 ? 3 * p.HeadHoleNo * p.GroupNo : 0;
}
