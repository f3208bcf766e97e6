#pragma once

// The horizontal alignment vernier of the four-group layouts: two rows of
// bracket scales per pass, plain ticks without bars.

#include "testprint/BlockRowVernierTest.h"

class CRowCrossTestHori : public BlockRowVernierTest {
public:
    CRowCrossTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                      const GlyphSet* glyphs);
};
