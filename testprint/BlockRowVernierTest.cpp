#include "testprint/BlockRowVernierTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

BlockRowVernierTest::BlockRowVernierTest(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : BracketVernierTest(host, task, scale, startX, glyphs) {
    task->m_bBoardGen3 = 0;
    m_nHalfTicks = 9;
    m_nTickPitch = Scaled(130);
    m_nShift = m_nVernierUnit;
    m_nBoxW = Scaled(50);
    m_nMargin = Scaled(20);
    m_nMarkRowsEnd = RowOffset();
    m_nScaleGap = Scaled(200);
    m_nSpacing = 2 * m_nHalfTicks * m_nTickPitch + m_nBoxW + m_nScaleGap;
    m_Nozzles = {24, 48, 72, 96, 36, 84};
    m_nX0 = m_nMargin;
}

int BlockRowVernierTest::FarOffset() const { return m_pParam->HeadHoleNo - 2 * RowOffset(); }

void BlockRowVernierTest::FillCommonBlocks() {
    const CGlobalParam& p = *m_pParam;
    const bool wb = WhiteBeside();
    const int half = m_nColourNum / 2;
    switch (p.ColorNo) {
        case 4:
            m_nEntries = 2;
            FillBlockPairs("K,# C,#", "M,# Y,#", 4);
            break;
        case 5:
            m_nEntries = wb ? 3 : 2;
            FillBlockPairs("K,# C,# W,#", "M,# Y,#", 4);
            break;
        case 6:
            m_nEntries = 3;
            if (wb)
                FillBlockPairs("K,# C,# W1,#", "M,# Y,# W2,#", 4);
            else
                FillBlockPairs("K,# C,# LC,#", "M,# Y,# LM,#", 4);
            break;
        case 7:
            m_nEntries = wb ? 4 : 3;
            FillBlockPairs("K,# C,# LC,# W,#", "M,# Y,# LM,#", 4);
            break;
        case 8:
            m_nEntries = wb ? 4 : half;
            if (wb && m_nColourNum == 4)
                FillBlockPairs("K,# C,# W1,# W3,#", "M,# Y,# W2,# W4,#", 4);
            else
                FillBlockPairs("K,# C,# LC,# W1,#", "M,# Y,# LM,# W2,#", 4);
            break;
        case 10:
            m_nEntries = wb ? 5 : half;
            FillBlockPairs("K,# C,# LC,# W1,# W3,#", "M,# Y,# LM,# W2,# W4,#", 4);
            break;
        default:
            // No lists for this layout: the passes run and draw nothing.
            m_nEntries = 0;
            break;
    }
}

namespace {

// What a pass draws: the reference, upper or lower rows of blocks n (at the
// row offset, the far references further on) and n + 1 (at nozzle 0).
struct RowPlan {
    int pass;
    char kind;  // 'R', 'U' or 'L'
    int block;
    bool far;
};

constexpr RowPlan kPlan[] = {
    {0, 'R', 0, false}, {2, 'U', 0, false},  {3, 'L', 0, false},  {4, 'R', 2, false},
    {6, 'U', 2, false}, {7, 'L', 2, false},  {8, 'R', 4, true},   {10, 'U', 4, false},
    {10, 'R', 6, true}, {11, 'L', 4, false}, {12, 'U', 6, false}, {13, 'L', 6, false},
};

constexpr int kReferenceChannel = 0;

}  // namespace

void BlockRowVernierTest::DrawPassPattern(int pass, int) {
    const int a = RowOffset(), f = FarOffset();
    const int ref = kReferenceChannel;
    for (const RowPlan& row : kPlan) {
        if (row.pass != pass) continue;
        const int far = row.far ? f : 0;
        if (row.kind == 'R') {
            DrawReferenceRow(row.block, a + far, ref);
            DrawReferenceRow(row.block + 1, far, ref);
        } else if (row.kind == 'U') {
            DrawUpperRow(row.block, a, ref);
            DrawUpperRow(row.block + 1, 0, ref);
        } else {
            DrawLowerRow(row.block, a);
            DrawLowerRow(row.block + 1, 0);
        }
    }
}

bool BlockRowVernierTest::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    for (const RowPlan& row : kPlan) {
        if (row.pass >= m_nPassNum) continue;
        for (int n = row.block; n <= row.block + 1; ++n)
            for (const auto& [channel, g] : DrawnEntries(n)) {
                if (channel < 0 || g >= m_pParam->GroupNo) continue;
                const bool drawn = row.kind == 'R'   ? c == kReferenceChannel
                                   : row.kind == 'U' ? channel == c && !(c == kReferenceChannel && g == 0)
                                                     : channel == c;
                if (drawn) return true;
            }
    }
    return false;
}

int BlockRowVernierTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int levels = m_nMaxHeadLevel + 1;
    if (pass == 3 || pass == 9 || pass == 11) return p.GroupNo / levels * 2 * RowOffset();
    if (pass == 7) return p.GroupNo * p.HeadHoleNo / levels;
    return 0;
}
