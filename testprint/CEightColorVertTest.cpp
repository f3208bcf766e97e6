#include "testprint/CEightColorVertTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKonicaVertTest.h"
#include "testprint/VertLadder.h"

CEightColorVertTest::CEightColorVertTest(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 3;
    switch (m_pParam->ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(600); break;
        case 5: task->m_nBytesPerRow = Scaled(720); break;
        case 6: task->m_nBytesPerRow = Scaled(900); break;
        case 7: task->m_nBytesPerRow = Scaled(980); break;
        case 8: task->m_nBytesPerRow = Scaled(1280); break;
        default: break;
    }
    m_Ladder = vert_ladder::kEightColor.Scaled(m_dScale, m_pParam->HeadHoleNo);
}

void CEightColorVertTest::DrawLevelBlock(int a) {
    const CGlobalParam& p = *m_pParam;
    const VertLadderGeometry& g = m_Ladder;
    const int R = p.HeadHoleNo * p.GroupNo;
    const int x0 = a * (g.Gb + g.Bw);
    const int L = m_nMaxHeadLevel;
    if (L > 3) return;
    if (L == 1 && (p.ColorNo == 5 || p.ColorNo == 7) && p.WhiteHeadVerPos != 0 && a == p.ColorNo - 1)
        return;
    // Rows of level part k of L + 1 alternate indented (even k) and full;
    // with one level every row is full.
    for (int r = 0; r < R; ++r) {
        int part = L == 0 ? 1 : 0;
        for (int k = 1; k <= L; ++k)
            if (r >= k * R / (L + 1)) part = k;
        const bool indented = L > 0 && part % 2 == 0;
        Channel(a).DrawHorizontalLineRaw(r, indented ? x0 + 50 : x0,
                                         indented ? x0 + g.Bw - 50 : x0 + g.Bw - 1);
    }
}

// The standard ladder: the sections of the reference and the neighbours on
// head group 0, the second heads' section on head group 1 when a level has
// more than one head.
void CEightColorVertTest::DrawLadder(int c) {
    static constexpr int kFirst[] = {0};
    static constexpr int kSecond[] = {1};
    const bool second = m_nMaxHeadLevel + 1 < m_pParam->GroupNo;
    CKonicaVertTest::DrawCombs(*this, m_Ladder.Comb(), c, kFirst,
                               second ? std::span<const int>(kSecond) : std::span<const int>());
}

void CEightColorVertTest::DrawPassPattern(int pass, int c) {
    if (pass == 0) DrawLadder(c);
    if (pass == 2) DrawLevelBlock(c);
}

int CEightColorVertTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // Past the pass's rows and the heads' lead.
    return pass == 1 ? p.HeadHoleNo * p.GroupNo + 10 + MostLeadRows() : 0;
}
