#pragma once

// The horizontal alignment vernier of heads of 512 nozzles or more: two rows
// of bracket scales per pass, with bars on the ticks.

#include "testprint/BlockRowVernierTest.h"

class CKM1024TestHori : public BlockRowVernierTest {
public:
    CKM1024TestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                    const GlyphSet* glyphs);
};
