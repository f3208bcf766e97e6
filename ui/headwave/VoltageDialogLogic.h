#pragma once

// What the voltage settings dialog decides without its widgets: which cells
// of the set page have no head, and how OK writes the grid into the store's
// Voltage list.

#include <array>

#include "ui/headwave/VoltageGrid.h"

class CGlobalParam;

namespace headwave {

// The set page's cells that the layout leaves without a head; a cell the
// set page shows a head in is never one of them.
std::array<bool, kGridCells> UnusedCells(CGlobalParam& param);

// The grid's values (volts) into the Voltage list, one entry per head in
// head order, each kept within [minVolts, maxVolts] and stored in tenths.
// Each head is stored from its cell of VoltageHeadCells; a head the table
// stores 0 for gets 0, a head without a cell keeps the value it had.
void StoreGridVoltages(CGlobalParam& param, const std::array<float, kGridCells>& cells,
                       int minVolts, int maxVolts);

}  // namespace headwave
