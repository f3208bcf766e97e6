#include "testprint/KtTestBase.h"

#include "engine/TaskItem.h"

KtTestBase::KtTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs)
    : CTestPrintBase(host, task, startX, glyphs), m_dScale(scale) {
    task->m_bBoardGen3 = 0;
}
