#pragma once

// Which head's horizontal value each cell of the workbench's two 8 x 8 value
// panels shows, and which cells are disabled, for every head layout; the
// copies between the panels and the store's horizontal tables; and the
// adjust steps. Rows of a panel are channel rows ("K" .. "O"), columns head
// groups, except that extra (white) channels are packed into one row.
//
// A head whose packed cell would fall outside the panel, or on a cell an
// earlier head already holds, is left out of the panel: it is neither shown
// nor written back, so its stored values stay as they are.

#include <array>
#include <functional>
#include <vector>

#include "ui/calibration/HeadLayoutKeys.h"

inline constexpr int kGridSide = 8;
inline constexpr int kGridCells = kGridSide * kGridSide;

// The range of a horizontal value in a cell, as typed and as stepped.
inline constexpr int kValueMin = -100;
inline constexpr int kValueMax = 100;

using GridValues = std::array<int, kGridCells>;  // cell (r, g) at r x 8 + g
using GridFlags = std::array<bool, kGridCells>;

struct GridCell {
    int row;
    int column;
    int channel;
    int group;
    bool operator==(const GridCell&) const = default;
};

struct HoriGridLayout {
    std::vector<GridCell> cells;  // in the order they were placed
    GridFlags forwardDisabled{};
    GridFlags reverseDisabled{};
    // Whether the layout's operation exists at all (ColorNo 4, 5, 6, 7, 8, 10, 12).
    bool known = false;

    const GridCell* CellOf(int channel, int group) const;
    const GridCell* At(int row, int column) const;
};

HoriGridLayout LayoutHoriGrid(const HeadLayoutKeys& keys);

// The index of a head in a table row; -1 when there is none.
using HeadIndexFn = std::function<int(int channel, int group)>;

// Values of row `row` of the two tables into the panels' cells. Cells without
// a head, a row past the tables or a head past the row are left alone.
void FillPanels(const HoriGridLayout& layout, const std::vector<int>& forwardRow,
                const std::vector<int>& reverseRow, const HeadIndexFn& headIndex,
                GridValues& forward, GridValues& reverse);
// The inverse: the placed cells back into the two table rows.
void StorePanels(const HoriGridLayout& layout, const GridValues& forward, const GridValues& reverse,
                 const HeadIndexFn& headIndex, std::vector<int>& forwardRow,
                 std::vector<int>& reverseRow);

// The adjust buttons and the reset: every enabled cell of one panel moves by
// `step` within -100..100 (or becomes 0 with `zero`); the forward panel's
// reference cell (0, 0) never changes.
void AdjustGridCells(GridValues& values, const GridFlags& disabled, bool zero, int step,
                     bool reversePanel);

// The row of the horizontal tables for a speed and a resolution; -1 when the
// pair lies outside the 15 rows the tables hold.
int HoriTableRow(int speedIndex, int resolutionIndex, int resolutionCount);
