/*
 * Fits the inherited vernier to the task: the group count picks 14, 4 or 8 passes, and the task
 * gets its row size; drawing stays in the base class.
 */
#include "testprint/CKM1024TestHori.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKM1024TestHori::CKM1024TestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : BlockRowVernierTest(host, task, scale, startX, glyphs) {
    const int G = m_pParam->GroupNo;
    m_nPassNum = G == 4 ? 14 : G == 1 ? 4 : 8;
    m_nBarHalf = m_pParam->NewTestPicNotUse == 0 ? Scaled(10) : 0;
    FillCommonBlocks();
    task->m_nBytesPerRow = RowBytesOf(m_nEntries, 2);
}
