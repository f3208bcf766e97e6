#include "testprint/CEightColorStepCheck.h"

#include "engine/TaskItem.h"

CEightColorStepCheck::CEightColorStepCheck(TestPrintHost* host, TaskItem* task, double scale,
                                           int startX, const GlyphSet* glyphs)
    : CKtStepCheck(host, task, scale, startX, glyphs) {
    m_nShiftSpan = 330;
    task->m_nBytesPerRow = 6 * Scaled(800) / 8 + 20;
    // The base chose its steps before this class's rule was in place.
    ApplyStepChoice();
}
