/*
 * Prints a nozzle check in which a pass covers one head group of either the colour or the white
 * channels. The largest head level picks a pass table, and PassPrints reads it both for the pass
 * being drawn and for the label drawer's questions about other passes. The tables, the pass count
 * in the constructor and the feeds in GetPassStep follow one order and have to change together.
 */
#include "testprint/CFourWhiteJetHoleTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/NozzleBlockLabel.h"

namespace {

// (white channels, head group) of each pass, by the largest head level.
struct PassRow {
    bool white;
    int group;
};
constexpr PassRow kLevel0[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};
constexpr PassRow kLevel1[] = {{false, 0}, {false, 1}, {false, 2},
                               {false, 3}, {true, 0},  {true, 1}};

}  // namespace

CFourWhiteJetHoleTest::CFourWhiteJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                             int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    // Equals the length of the table PassPrints uses, kLevel1 or kLevel0.
    m_nPassNum = m_nMaxHeadLevel == 1 ? 6 : 4;
    m_nDashLen = Scaled(80);
    m_nDashGap = Scaled(4);
    m_nBlockW = Scaled(320);
    m_nBlockGap = Scaled(120);
    const int e = BlockColumns();
    // Four columns with unscaled sizes take 3 * 120 + 4 * (12 + 320 + 320) = 2968 dots, or 371
    // bytes; the 2 extra bytes make up for a remainder lost in the division.
    task->m_nBytesPerRow =
        ((e - 1) * m_nBlockGap + e * (3 * m_nDashGap + 4 * m_nDashLen + m_nBlockW)) / 8 + 2;
}

int CFourWhiteJetHoleTest::BlockColumns() const {
    const CGlobalParam& p = *m_pParam;
    const bool whiteInRow = p.WhiteColorNo > 0 && m_nWhiteHeadVerPos == 0;
    switch (p.ColorNo) {
        case 4: case 6: return 4;
        case 5: return whiteInRow ? 5 : 4;
        case 7: return whiteInRow ? 7 : 4;
        case 8: return whiteInRow ? 8 : m_nColourNum;
        case 10: return whiteInRow ? 10 : 6;
        default:
            // A layout without its own width gets room for the wider of its
            // two rows of blocks rather than a width below one block.
            return std::max({m_nColourNum, p.WhiteColorNo, 1});
    }
}

bool CFourWhiteJetHoleTest::PassPrints(int pass, bool* white, int* group) const {
    const PassRow* rows = nullptr;
    int count = 0;
    if (m_nMaxHeadLevel == 0) {
        rows = kLevel0;
        count = static_cast<int>(std::size(kLevel0));
    } else if (m_nMaxHeadLevel == 1) {
        rows = kLevel1;
        count = static_cast<int>(std::size(kLevel1));
    }
    // A head level above 1 leaves count at 0, so this also keeps the null table from being read.
    if (pass < 0 || pass >= count) return false;
    *white = rows[pass].white;
    *group = rows[pass].group;
    // The outputs are already written when the job lacks this group, so callers must check the
    // result before using them.
    return *group < m_pParam->GroupNo;
}

void CFourWhiteJetHoleTest::DrawPassPattern(int pass, int k) {
    bool white = false;
    int group = 0;
    if (!PassPrints(pass, &white, &group)) return;
    if ((k >= m_nColourNum) != white) return;
    // With 4 colours, white channel 5 lands one block unit in, the same column as colour channel
    // 1.
    m_nBlockX = (white ? k - m_nColourNum : k) * BlockUnit();
    // A feed shorter than the head puts the next pass's block over part of
    // this one's.
    const NozzleBlockLabel::Passes passes{pass, [this](int q, int c) {
                                              bool w = false;
                                              int g = 0;
                                              // Gives the head group pass q prints in channel c,
                                              // or -1 for none. At level 1 with four groups,
                                              // colour channel 0 yields 0 to 3 for passes 0 to 3,
                                              // then -1.
                                              return PassPrints(q, &w, &g) &&
                                                             (c >= m_nColourNum) == w
                                                         ? g
                                                         : -1;
                                          }};
    NozzleBlockLabel::DrawStandardBlock(*this, k, group, m_nBlockX, m_nDashLen, m_nDashGap, false,
                                        2, &passes);
}

int CFourWhiteJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int H = p.HeadHoleNo;
    if (m_nMaxHeadLevel == 1) {
        constexpr int kFours[] = {0, 1, 0, 1, 0};  // 4H + 40 where 1, 2H + 40 where 0
        // Keeps the index inside the five entries; pass 5 is the last and feeds nothing.
        if (pass < 0 || pass > 4) return 0;
        return (kFours[pass] != 0 ? 4 * H : 2 * H) + 40;
    }
    if (m_nMaxHeadLevel != 0) return 0;
    switch (pass) {
        case 0: case 2: return 2 * H + 40;
        // This feed leads from the colour passes to the white ones. With H = 500 it is 2040 rows,
        // or just 40 when the white position is negative.
        case 1: return m_nWhiteHeadVerPos >= 0 ? 4 * H + 40 : 40;
        default: return 0;
    }
}
