#pragma once

// Where the voltage of one head (colour, group) is read from or shown in the
// grid, by the two head-to-cell tables: the one the voltage dialog's OK
// stores by, and the one the current voltage page shows reply tables by.

#include <map>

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

// Where the voltage dialog keeps each head of the store's list (head index
// to cell): the cell OK stores it from, or, for a head OK's table leaves
// out, the cell the set page's layout places it in. The set page shows,
// sends and stores every head from this one cell, so what the engineer sees
// in a cell is what goes to the board and into the store. Heads OK stores 0
// for, and heads without any cell, are not in it.
std::map<int, int> VoltageHeadCells(CGlobalParam& param);

// The current voltage page never shows groups 6 and 7.
constexpr int kShownGroups = 6;

}  // namespace headwave
