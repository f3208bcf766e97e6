/*
 * Prints numbered reference scales with the reference head, then the compared channels' lower and
 * upper scales into the same rows, so that an offset between heads shows on the vernier. A table
 * turns the pass number into one drawing step, and the media is fed after every fourth pass, with
 * one extra feed at the start of the white layout. All scales share one VernierScaleState, whose
 * mode, origin and numbering are set just before each call of the shared drawer. PreparePrint has
 * to run first, because drawing and feeding read the rows and tick sizes it sets up.
 */
#include "testprint/CKtTestHori.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKonicaTestHori.h"

CKtTestHori::CKtTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                         const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_Vernier.pLabelBands = &LabelBands();
    const CGlobalParam& p = *m_pParam;
    // One row of scales takes four passes, so one head group needs two rows (8 passes) and two
    // groups need four (16). The white layout puts two passes for its own row before those 16.
    if (WhiteLayout()) m_nPassNum = 18;
    else m_nPassNum = p.GroupNo == 1 ? 8 : p.GroupNo == 3 ? 24 : 16;
    switch (p.ColorNo) {
        case 4: case 5: task->m_nBytesPerRow = Scaled(800); break;
        case 6: case 7: case 10: task->m_nBytesPerRow = Scaled(1200); break;
        default: break;
    }
    m_Vernier.nFirstColumn = Scaled(50);
    m_Vernier.nColumnGap = Scaled(300);
    m_Vernier.nMarkWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
}

bool CKtTestHori::WhiteLayout() const {
    const CGlobalParam& p = *m_pParam;
    return (p.ColorNo == 5 || p.ColorNo == 7) && p.WhiteHeadVerPos != 0;
}

// Four channels draw roles 0 to 3; six and ten add roles 4 and 5; seven add 4 and 6 in either
// layout. Five channels draw role 6 only with the white layout.
bool CKtTestHori::DrawsRole(int r) const {
    const int colorNo = m_pParam->ColorNo;
    switch (r) {
        case 0: case 1: case 2: case 3: return true;
        case 4: return colorNo == 6 || colorNo == 7 || colorNo == 10;
        case 5: return colorNo == 6 || colorNo == 10;
        case 6: return WhiteLayout() || (colorNo == 7 && m_pParam->WhiteHeadVerPos == 0);
        default: return false;
    }
}

bool CKtTestHori::PrintsChannel(int c) const {
    for (int r = 0; r < kRoles; ++r)
        if (c >= 0 && Role(r) == c && DrawsRole(r)) return true;
    return false;
}

void CKtTestHori::PreparePrint() {
    VernierScaleState& v = m_Vernier;
    v.SetRowsForHead(m_pParam->HeadHoleNo);
    v.nHalfTicks = 10;
    v.nTickPitch = Scaled(140);
    v.nTickWidth = Scaled(60);
    v.nLabelShiftA = 10 * v.nTickPitch;
    v.nLabelShiftB = Scaled(35);
    v.bNumbered = true;
    v.nLabelMode = v.nScaleMode = v.nRowOrigin = v.nLabelChannel = v.nLabelNumber = 0;
    v.nColumnOrigin = v.nFirstColumn;
    v.dScale = m_dScale;
}

// Uses the same row expression as the feed in GetPassStep. The two must change together, or the
// numbers and labels may run into the row printed before.
int CKtTestHori::RowsOfScaleRow(CTestPrintBase& t, const VernierScaleState& v) {
    const int rows = (v.nUpperLast + t.m_nLabelGlyphH) * t.m_pParam->GroupNo;
    return CKonicaTestHori::NozzlesFed(t, rows) + v.FirstMarkRow();
}

void CKtTestHori::DrawReferenceRow(int t) {
    const CGlobalParam& p = *m_pParam;
    VernierScaleState& v = m_Vernier;
    v.bNumbered = true;
    v.nScaleMode = 2;
    v.nLabelMode = 2;
    v.nRowOrigin = 0;
    // A row of scales holds the rows the feed after it moves the media by.
    v.nMarkRowsEnd = RowsOfScaleRow(*this, v);
    const auto scale = [&](int column, int labelRole, int number) {
        // No reference for a head the layout does not have: its scale
        // would stand without brackets.
        if (Role(labelRole) < 0 || !DrawsRole(labelRole)) return;
        v.nColumnOrigin = v.ColumnX(column);
        v.nLabelChannel = Role(labelRole);
        v.nLabelNumber = number;
        CKonicaTestHori::DrawVernierScale(*this, v, Role(0), 0);
    };
    const bool thirdColumn = p.ColorNo == 6 || p.ColorNo == 7 || p.ColorNo == 10;
    if (t == -1) {
        // The white layout's first row names the white heads.
        scale(0, 6, 0);
        scale(1, 6, 1);
        if (thirdColumn) scale(2, 6, 1);
        return;
    }
    // Even rows carry the first set of roles and odd rows the second, while the halved row number
    // is the head group to be compared. Row 3 gives k = 1 with roles 2, 3 and, where the layout
    // draws it, 5.
    const bool even = t % 2 == 0;
    const int k = t / 2;
    scale(0, even ? 0 : 2, k);
    scale(1, even ? 1 : 3, k);
    if (thirdColumn) scale(2, even ? 4 : 5, k);
    if (even && p.ColorNo == 7 && p.WhiteHeadVerPos == 0) scale(3, 6, k);
}

void CKtTestHori::DrawComparedScales(int c, int g, bool secondSet, int mode) {
    const CGlobalParam& p = *m_pParam;
    VernierScaleState& v = m_Vernier;
    v.bNumbered = false;
    v.nScaleMode = mode;
    v.nLabelMode = mode;
    v.nRowOrigin = 0;
    // The pairs of column and role repeat those of DrawReferenceRow, since a compared scale has to
    // land on the reference scale labelled with its own role.
    const auto scale = [&](int column, int role) {
        if (Role(role) != c || !DrawsRole(role)) return;
        v.nColumnOrigin = v.ColumnX(column);
        CKonicaTestHori::DrawVernierScale(*this, v, c, g);
    };
    if (!secondSet) {
        // The reference head draws no lower scale over its own reference.
        if (mode == 1 || g == 1) scale(0, 0);
        scale(1, 1);
        scale(2, 4);
        if (p.ColorNo == 7 && p.WhiteHeadVerPos == 0) scale(3, 6);
    } else {
        scale(0, 2);
        scale(1, 3);
        scale(2, 5);
    }
}

void CKtTestHori::DrawWhiteScales(CTestPrintBase& t, VernierScaleState& v, int c, int mode) {
    if (c < 0 || c != t.Role(6)) return;
    v.bNumbered = false;
    v.nScaleMode = mode;
    v.nLabelMode = mode;
    v.nRowOrigin = 0;
    for (int g = 0; g < 2 && g < t.m_pParam->GroupNo; ++g) {
        v.nColumnOrigin = v.ColumnX(g);
        CKonicaTestHori::DrawVernierScale(t, v, c, g);
    }
}

void CKtTestHori::DrawPassPattern(int pass, int channel) {
    struct Step {
        int row;        // reference row, or -2 for compared scales
        int group;
        bool secondSet;
        int mode;
    };
    const auto run = [&](const Step& s) {
        if (s.row != -2) {
            if (channel == Role(0)) DrawReferenceRow(s.row);
            return;
        }
        // The white layout runs all 18 passes even with one head group, so the steps for group 1
        // have to drop out here.
        if (s.group < m_pParam->GroupNo) DrawComparedScales(channel, s.group, s.secondSet, s.mode);
    };
    if (!WhiteLayout()) {
        // Row -3 marks a pass that draws nothing. Pass 11, {-2, 1, false, 1}, draws the upper
        // scales of the first set for group 1.
        static constexpr Step kPasses[16] = {
            {0, 0, false, 0},  {-3, 0, false, 0}, {-2, 0, false, 0}, {-2, 0, false, 1},
            {1, 0, false, 0},  {-3, 0, false, 0}, {-2, 0, true, 0},  {-2, 0, true, 1},
            {2, 0, false, 0},  {-3, 0, false, 0}, {-2, 1, false, 0}, {-2, 1, false, 1},
            {3, 0, false, 0},  {-3, 0, false, 0}, {-2, 1, true, 0},  {-2, 1, true, 1}};
        if (pass >= 0 && pass < 16 && kPasses[pass].row != -3) run(kPasses[pass]);
        return;
    }
    static constexpr Step kWhitePasses[18] = {
        {-1, 0, false, 0}, {-3, 0, false, 0}, {0, 0, false, 0},  {-3, 0, false, 0},
        {-2, 0, false, 0}, {-2, 0, false, 1}, {1, 0, false, 0},  {-3, 0, false, 0},
        {-2, 0, true, 0},  {-2, 0, true, 1},  {2, 0, false, 0},  {-3, 0, false, 0},
        {-2, 1, false, 0}, {-2, 1, false, 1}, {3, 0, false, 0},  {-3, 0, false, 0},
        {-2, 1, true, 0},  {-2, 1, true, 1}};
    if (pass < 0 || pass >= 18 || kWhitePasses[pass].row == -3) return;
    run(kWhitePasses[pass]);
    // The white scales share passes 4 and 5 with the colours: by then the media has moved one full
    // feed on from row -1, which names the white heads.
    if (pass == 4) DrawWhiteLowerScales(channel);
    if (pass == 5) DrawWhiteScales(*this, m_Vernier, channel, 1);
}

int CKtTestHori::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    int count = pass;
    if (WhiteLayout()) {
        if (pass == 0) return 0;
        if (pass == 1) return p.HeadHoleNo * p.GroupNo;
        count = pass - 2;
    }
    // Feeds after passes 3, 7, 11 and 15, or 5, 9, 13 and 17 in the white layout. With nUpperLast
    // 200, a label height of 16 and two groups the step is (200 + 16) x 2 = 432.
    return count % 4 == 3 ? (m_Vernier.nUpperLast + m_nLabelGlyphH) * p.GroupNo : 0;
}
