#pragma once

// Where the voltage of one head (colour, group) is read from or shown in the
// grid, by the two head-to-cell tables: the one the voltage dialog's OK
// stores by, and the one the current voltage page shows reply tables by.

#include "ui/headwave/VoltageGrid.h"

namespace headwave {

// What a table gives a head.
struct HeadCell {
    enum Kind { None, Cell, Zero };
    Kind kind = None;  // Zero: the head explicitly gets 0 (no cell)
    int cell = -1;
};

// The cell OK reads the head's voltage from.
HeadCell StoredVoltageCell(const HeadLayout& layout, int colour, int group);

// The cell the current voltage page shows the head's voltage in.
HeadCell ShownVoltageCell(const HeadLayout& layout, int colour, int group);

// The current voltage page never shows groups 6 and 7.
constexpr int kShownGroups = 6;

}  // namespace headwave
