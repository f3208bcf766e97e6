/*
 * Sets up a twelve-pass bracket vernier by filling numbered blocks with channel entries for the
 * layout in use. PlanRows pairs those blocks into printed rows, and GetPassStep feeds the media
 * between them. Block numbers, plan and feeds must therefore change together.
 */
#include "testprint/CWCVTestHori.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CWCVTestHori::CWCVTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs)
    : CTwoBitTestHori(host, task, scale, startX, glyphs) {
    m_nPassNum = 12;
    // Starts from empty blocks so that a layout which sets none, or only some, keeps no leftovers
    // from the base class.
    for (auto& block : m_Blocks) block.clear();
    FillWcvBlocks();
    // Must follow FillWcvBlocks, which sets the m_nEntries that the row width is based on.
    task->m_nBytesPerRow = RowBytesOf(m_nEntries, 8);
}

void CWCVTestHori::FillWcvBlocks() {
    const CGlobalParam& p = *m_pParam;
    const bool wb = WhiteBeside();
    const int half = m_nColourNum / 2;
    const bool wcv = p.PrintHeadRowWCVMode == 1;
    if (wcv && p.ColorNo == 8 && p.PrintHeadRowCWCMode != 1) {
        // Even blocks hold the entries ending in 0, odd blocks the same channels ending in 1.
        // Colours sit in blocks 2 and 3, between the two white pairs.
        m_nEntries = wb ? 4 : half;
        const char* blocks[] = {"W1,0 W2,0", "W1,1 W2,1", "K,0 C,0 M,0 Y,0",
                                "K,1 C,1 M,1 Y,1", "W3,0 W4,0", "W3,1 W4,1"};
        for (int n = 0; n < 6; ++n) SetBlock(n, blocks[n]);
    } else if (wcv && p.ColorNo == 10) {
        m_nEntries = wb ? 6 : half;
        const char* blocks[] = {"W1,0 W2,0", "W1,1 W2,1", "K,0 C,0 M,0 Y,0 LC,0 LM,0",
                                "K,1 C,1 M,1 Y,1 LC,1 LM,1", "W3,0 W4,0", "W3,1 W4,1"};
        for (int n = 0; n < 6; ++n) SetBlock(n, blocks[n]);
    } else if (wcv && p.ColorNo == 12) {
        m_nEntries = wb ? 4 : half;
        const char* blocks[] = {"W1,0 W2,0 W3,0 W4,0", "W1,1 W2,1 W3,1 W4,1", "K,0 C,0 M,0 Y,0",
                                "K,1 C,1 M,1 Y,1", "W5,0 W6,0 W7,0 W8,0", "W5,1 W6,1 W7,1 W8,1"};
        for (int n = 0; n < 6; ++n) SetBlock(n, blocks[n]);
    } else if (p.ColorNo == 12) {
        m_nEntries = 0;
    } else {
        FillTwoBitBlocks();
        if (p.ColorNo == 6) m_nEntries = 3;
    }
}

namespace {

// The white rows' brackets first, their references a head level on.
constexpr BracketVernierTest::BlockPair kPlan[] = {
    {0, 'U', 0, false}, {1, 'L', 0, false}, {2, 'R', 0, false}, {4, 'R', 2, false},
    {6, 'U', 2, false}, {7, 'L', 2, false}, {8, 'R', 4, false}, {10, 'U', 4, false},
    {11, 'L', 4, false},
};

}  // namespace

// Nothing is drawn but in the WCV row mode.
std::vector<BracketVernierTest::PlanRow> CWCVTestHori::PlanRows() const {
    if (m_pParam->PrintHeadRowWCVMode != 1) return {};
    return PairRows(kPlan, RowOffset(), 0);
}

int CWCVTestHori::GetPassStep(int pass) {
    int rows = 0;
    if (CwcFeed(pass, &rows)) return rows;
    // From six groups up, pass 1 does not feed, so passes 0 to 3 share one strip; smaller layouts
    // feed after pass 1 as well. Neither case feeds after pass 5.
    if (m_pParam->GroupNo >= 6) {
        switch (pass) {
            case 3: case 9: case 11: return FeedS();
            case 7: return FeedR();
            default: return 0;
        }
    }
    return pass == 1 || pass == 3 || pass == 7 || pass == 9 || pass == 11 ? FeedR() : 0;
}
