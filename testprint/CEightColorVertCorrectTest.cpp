/*
 * Measures the vertical error of one channel per pass against channel 0. The constructor takes the
 * mark geometry and the pass count from the channel and head group counts. DrawPassPattern stores
 * the channel under test before channel 0 draws the reference marks, because their label depends
 * on it. The label row and the feed are computed from the same geometry, so a change to the line
 * count or spacing moves both.
 */
#include "testprint/CEightColorVertCorrectTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKonicaVertCorrectTest.h"

namespace {

// Passes by channel count: each pass tests one more channel.
int PassCount(const CGlobalParam& p) {
    // A channel count outside the list gives 0 passes; PrintsChannel then refuses every channel
    // and DrawPassPattern returns at once.
    switch (p.ColorNo) {
        case 4: return 3;
        case 5: return p.WhiteColorNo > 0 && p.WhiteHeadVerPos == 0 ? 4 : 3;
        case 6: case 10: return 5;
        case 7: return 6;
        case 8: return p.WhiteHeadVerPos == 0 ? 7 : 3;
        default: return 0;
    }
}

}  // namespace

CEightColorVertCorrectTest::CEightColorVertCorrectTest(TestPrintHost* host, TaskItem* task,
                                                       double scale, int startX,
                                                       const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    VertVernierGeometry& v = m_Vernier;
    v.X0 = 0;
    v.Gv = Scaled(60);
    v.lines = 5;
    if (p.GroupNo == 1) {
        v.n = 10, v.Lm = Scaled(100), v.Bv = Scaled(20), v.Sp = 15, v.O = 30;
    } else if (p.GroupNo == 2 && m_nMaxHeadLevel == 1) {
        v.n = 5, v.Lm = Scaled(50), v.Bv = v.Lm / 5, v.Sp = 10, v.O = 30;
    } else {
        v.n = 10, v.Lm = Scaled(100), v.Bv = v.Lm / 5, v.Sp = 10, v.O = 40;
    }
    m_nPassNum = PassCount(p);
    task->m_nBytesPerRow = Scaled(650);
    // The vernier shows the error left after the stored corrections.
    task->m_bBoardGen3 = 1;
}

int CEightColorVertCorrectTest::LabelRow() const {
    const CGlobalParam& p = *m_pParam;
    const int L = m_nMaxHeadLevel;
    // One group (5 lines, spacing 15, offset 30) gives 2 * (75 + 30) = 210; three groups below
    // level 2 give 50 + 40 = 90.
    const bool twice = p.GroupNo == 1 || (p.GroupNo == 2 && L == 1) || (p.GroupNo == 3 && L == 2);
    return (twice ? 2 : 1) * (m_Vernier.lines * m_Vernier.Sp + m_Vernier.O);
}

void CEightColorVertCorrectTest::DrawReferenceScale(int c) {
    vernier_reference::DrawReferenceMarks(*this, m_Vernier, c, m_nLabelChannel, LabelRow());
}

bool CEightColorVertCorrectTest::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo || m_nPassNum <= 0) return false;
    // The last pass, m_nPassNum - 1, tests channel m_nPassNum, so that channel is still included.
    return c == 0 || c <= m_nPassNum;
}

void CEightColorVertCorrectTest::DrawPassPattern(int pass, int c) {
    if (pass < 0 || pass >= m_nPassNum) return;
    m_nLabelChannel = pass + 1;
    if (c == 0) DrawReferenceScale(c);
    if (c == pass + 1) CKonicaVertCorrectTest::DrawTestedMarks(*this, m_Vernier, c);
}

int CEightColorVertCorrectTest::GetPassStep(int) {
    const CGlobalParam& p = *m_pParam;
    const VertVernierGeometry& v = m_Vernier;
    // After the switch, 1, 2, 4, 6 and 8 groups all feed twice the bracketed height; other counts
    // keep the factor GroupNo.
    int F = p.GroupNo * (v.lines * v.Sp + v.O + m_nLabelGlyphH);
    switch (p.GroupNo) {
        case 1: F *= 2; break;
        case 4: F /= 2; break;
        case 6: F /= 3; break;
        case 8: F /= 4; break;
        default: break;
    }
    return F;
}
