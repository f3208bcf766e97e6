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

void BlockRowVernierTest::DrawPassPattern(int pass, int) {
    const int a = RowOffset(), f = FarOffset();
    const int ref = 0;
    switch (pass) {
        case 0: case 4: {
            const int n = pass / 2;
            DrawReferenceRow(n, a, ref);
            DrawReferenceRow(n + 1, 0, ref);
            break;
        }
        case 2: case 6: case 12: {
            const int n = pass == 2 ? 0 : pass == 6 ? 2 : 6;
            DrawUpperRow(n, a, ref);
            DrawUpperRow(n + 1, 0, ref);
            break;
        }
        case 3: case 7: case 11: case 13: {
            const int n = pass == 3 ? 0 : pass == 7 ? 2 : pass == 11 ? 4 : 6;
            DrawLowerRow(n, a);
            DrawLowerRow(n + 1, 0);
            break;
        }
        case 8:
            DrawReferenceRow(4, a + f, ref);
            DrawReferenceRow(5, f, ref);
            break;
        case 10:
            DrawUpperRow(4, a, ref);
            DrawUpperRow(5, 0, ref);
            DrawReferenceRow(6, a + f, ref);
            DrawReferenceRow(7, f, ref);
            break;
        default:
            break;
    }
}

int BlockRowVernierTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int levels = m_nMaxHeadLevel + 1;
    if (pass == 3 || pass == 9 || pass == 11) return p.GroupNo / levels * 2 * RowOffset();
    if (pass == 7) return p.GroupNo * p.HeadHoleNo / levels;
    return 0;
}
