/*
 * Prints the nozzle check of 2-bit jobs as grey blocks, at most one per channel in each pass. The
 * constructor picks the pass count from head groups and head level and sizes the blocks, or sets a
 * refusal text when whites printed apart have no matching layout. For each pass GroupOfPass picks
 * the head group, ColumnOfPass the block column and GetPassStep the feed that follows. All of them
 * branch on WhiteApart, so their pass numbering has to stay in step.
 */
#include "testprint/CTwoBitJetHoleTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintTexts.h"

namespace {

// (GroupNo, maximum head level) pairs printed with one pass per head group.
struct GroupLevel {
    int groups, level;
};
constexpr GroupLevel kPassPerGroup[] = {{4, 1}, {2, 1}, {6, 2}, {3, 2}, {8, 3},
                                        {4, 3}, {2, 0}, {1, 0}};

// Feeds after passes 0 .. 4 in multiples of H (plus 40 rows); 0: no feed.
struct FeedRow {
    bool whiteApart;
    int level, groups;  // groups -1: any
    int heads[5];
};
constexpr FeedRow kFeeds[] = {
    {true, 0, -1, {2, 4, 2, 0, 0}},
    {true, 1, -1, {2, 4, 2, 4, 2}},
    {false, 0, 2, {2, 0, 0, 0, 0}},
    {false, 1, 2, {1, 0, 0, 0, 0}},
    {false, 1, 4, {2, 4, 2, 0, 0}},
    {false, 2, 3, {2, 2, 0, 0, 0}},
    {false, 2, 6, {2, 4, 2, 4, 2}},
};

}  // namespace

CTwoBitJetHoleTest::CTwoBitJetHoleTest(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : JetHoleTestBase(host, task, scale, startX, glyphs, true) {
    const CGlobalParam& p = *m_pParam;
    const int N = p.GroupNo, L = m_nMaxHeadLevel;
    if (WhiteApart()) {
        // At level 1 four colour passes and two white ones make 6; two groups at level 0 take 2 +
        // 2 = 4. A zero turns into the refusal below.
        m_nPassNum = N == 4 && (L == 0 || L == 1) ? 6 : N == 2 && L == 0 ? 4 : 0;
    } else {
        m_nPassNum = 2;
        for (const GroupLevel& gl : kPassPerGroup)
            if (gl.groups == N && gl.level == L) m_nPassNum = N;
    }
    if (m_nPassNum == 0) m_strRefusal = test_print_texts::NoPattern();
    const int b = Bits();
    m_nDashLen = b * Scaled(80);
    m_nDashGap = b * Scaled(4);
    m_nBlockW = b * Scaled(320);
    m_nChannelGap = b * Scaled(120);
    int k = ColumnCount();
    if (p.ColorNo == 8 && p.PrintHeadRowCWCMode == 1) k /= 2;
    task->m_nBytesPerRow = RowBytesOf(k, 20);
}

bool CTwoBitJetHoleTest::WhiteApart() const {
    return m_pParam->WhiteColorNo != 0 && m_pParam->WhiteHeadVerPos != 0;
}

int CTwoBitJetHoleTest::GroupOfPass(int pass, int channel) const {
    const int L = m_nMaxHeadLevel;
    if (!WhiteApart()) return pass >= 0 && pass <= 5 ? pass : -1;
    // At level 1 passes 0 to 3 show colour heads 0 to 3, and passes 4 and 5 white heads 0 and 1. A
    // channel of the other kind gets -1 and stays blank in that pass.
    const int colourPasses = L == 0 ? 2 : L == 1 ? 4 : 0;
    if (colourPasses == 0 || pass < 0 || pass >= colourPasses + 2) return -1;
    const bool whitePass = pass >= colourPasses;
    if ((channel >= m_nColourNum) != whitePass) return -1;
    return whitePass ? pass - colourPasses : pass;
}

int CTwoBitJetHoleTest::ColumnOfPass(int pass, int channel) const {
    const int C = m_nColourNum, L = m_nMaxHeadLevel;
    const bool white = channel >= C;
    // o: the white passes count their columns from the white channels.
    const int colourPasses = L == 0 ? 2 : L == 1 ? 4 : 0;
    // With four colours, channel 5 stands in column 1 of a white pass.
    const int offset = WhiteApart() && pass >= colourPasses ? C : 0;
    int column = channel - offset;
    // The CWC row layout puts its white heads under the colour columns; a
    // white pass has counted them from there already.
    if (m_pParam->PrintHeadRowCWCMode == 1 && white && offset == 0) column = channel - C;
    return column;
}

void CTwoBitJetHoleTest::DrawPassPattern(int pass, int channel) {
    const int group = GroupOfPass(pass, channel);
    if (group < 0) return;
    m_nBlockX = ColumnOfPass(pass, channel) * BlockPitch();
    m_nPass = pass;
    DrawGreyJetHoleBlock(channel, group);
}

int CTwoBitJetHoleTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // The heads array has five entries, so other pass numbers must not reach the lookup.
    if (pass < 0 || pass > 4) return 0;
    for (const FeedRow& f : kFeeds) {
        if (f.whiteApart != WhiteApart() || f.level != m_nMaxHeadLevel) continue;
        if (f.groups != -1 && f.groups != p.GroupNo) continue;
        // The first matching row decides, even with a zero. Six groups at level 2 with 512 nozzles
        // feed 4 * 512 + 40 = 2088 rows after pass 1.
        const int heads = f.heads[pass];
        return heads == 0 ? 0 : heads * p.HeadHoleNo + 40;
    }
    return 0;
}
