#pragma once

// A test class of the newer families that prints with the job's vertical
// error shifts as the factory chose them, where the other test classes clear
// them.

#include <cstdint>

#include "engine/TaskItem.h"
#include "testprint/KtTestBase.h"

class FlagKeepingTestBase : public KtTestBase {
public:
    FlagKeepingTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs, bool keepVerErrFlag)
        : FlagKeepingTestBase(host, task, scale, startX, glyphs,
                              keepVerErrFlag ? task->m_bBoardGen3 : std::uint8_t{0}, 0) {}

private:
    FlagKeepingTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                        const GlyphSet* glyphs, std::uint8_t flag, int)
        : KtTestBase(host, task, scale, startX, glyphs) {
        task->m_bBoardGen3 = flag;
    }
};
