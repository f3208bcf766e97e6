#include "testprint/CKonicaJetHoleTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/NozzleBlockLabel.h"

namespace {

// Passes of each layout, and after which passes the media moves by 2H + 40
// or 4H + 40 rows (every other pass: 0).
struct JetHoleLayout {
    int groups, level, passes;
    int twoHeads[4];   // -1 ends the list
    int fourHeads[3];
};

constexpr JetHoleLayout kLayouts[] = {
    {2, 1, 2, {0, -1}, {-1}},
    {4, 1, 4, {0, 2, -1}, {1, -1}},
    {3, 2, 3, {0, 1, -1}, {-1}},
    {6, 2, 6, {0, 2, 4, -1}, {1, 3, -1}},
    {4, 3, 4, {0, 1, 2, -1}, {-1}},
    {8, 3, 8, {0, 2, 4, 6}, {1, 3, 5}},
};

bool Listed(const int* list, int n, int v) {
    for (int i = 0; i < n && list[i] >= 0; ++i)
        if (list[i] == v) return true;
    return false;
}

}  // namespace

CKonicaJetHoleTest::CKonicaJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : KonicaTestBase(host, task, scale, startX, glyphs) {
    m_nDashLen = Scaled(80);
    m_nBlockW = Scaled(320);
    m_nDashGap = Scaled(4);
    m_nChannelGap = Scaled(120);
    m_nPassNum = 2;
    for (const JetHoleLayout& l : kLayouts)
        if (Layout(l.groups, l.level)) m_nPassNum = l.passes;
    const int h = BlockColumns();
    task->m_nBytesPerRow =
        (h * (m_nBlockW + 3 * m_nDashGap + 4 * m_nDashLen) + (h - 1) * m_nChannelGap) / 8 + 2;
}

int CKonicaJetHoleTest::BlockColumns() const {
    const CGlobalParam& p = *m_pParam;
    const bool whiteInRow = p.WhiteColorNo != 0 && p.WhiteHeadVerPos == 0;
    switch (p.ColorNo) {
        case 4: return 4;
        case 5: return whiteInRow ? 5 : 4;
        case 6: return 6;
        case 7: return whiteInRow ? 7 : 6;
        case 8: return whiteInRow ? 8 : m_nColourNum;
        case 10: return whiteInRow ? 10 : 6;
        default:
            // A layout without block columns gets one per channel rather than
            // a width that cannot print.
            return p.ColorNo > 0 ? p.ColorNo : 1;
    }
}

void CKonicaJetHoleTest::DrawPassPattern(int pass, int channel) {
    if (pass < 0 || pass > 7 || pass >= Groups()) return;
    m_nBlockX = channel * ChannelPitch();
    // Layouts without a feed between their passes print every head group's
    // block on the same rows.
    const NozzleBlockLabel::Passes passes{pass, [this](int q, int) {
                                              return q <= 7 && q < Groups() ? q : -1;
                                          }};
    NozzleBlockLabel::DrawStandardBlock(*this, channel, pass, m_nBlockX, m_nDashLen, m_nDashGap,
                                        true, 2, &passes);
}

int CKonicaJetHoleTest::GetPassStep(int pass) {
    const int H = Nozzles();
    for (const JetHoleLayout& l : kLayouts) {
        if (!Layout(l.groups, l.level)) continue;
        if (Listed(l.twoHeads, 4, pass)) return 2 * H + 40;
        if (Listed(l.fourHeads, 3, pass)) return 4 * H + 40;
        return 0;
    }
    return 0;
}
