/*
 * Sets up the horizontal vernier for BlockRowVernierTest, which does the drawing: the constructor
 * chooses the pass count, the colour blocks and the row width.
 */
#include "testprint/CRowCrossTestHori.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CRowCrossTestHori::CRowCrossTestHori(TestPrintHost* host, TaskItem* task, double scale,
                                     int startX, const GlyphSet* glyphs)
    : BlockRowVernierTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int G = p.GroupNo;
    // Four and eight head groups take two passes per group.
    m_nPassNum = G == 4 ? 8 : G == 8 ? 16 : G == 1 ? 1 : 2;
    m_nBarHalf = 0;
    if (p.ColorNo == 4) {
        // One row per head group with all four colours.
        m_nEntries = 4;
        // Block n names group n for all four colours: block 2 is "K,2 C,2 M,2 Y,2".
        for (int n = 0; n < 4; ++n) {
            const std::string g = std::to_string(n);
            SetBlock(n, ("K," + g + " C," + g + " M," + g + " Y," + g).c_str());
        }
    } else if (p.ColorNo == 8) {
        FillCommonBlocks();
        FillBlockPairs("K,# C,# LC,# W1,#", "M,# Y,# LM,# W2,#", 4);
    } else {
        FillCommonBlocks();
    }
    // This comes last because the width depends on the entry count settled above.
    task->m_nBytesPerRow = RowBytesOf(m_nEntries, 2);
}
