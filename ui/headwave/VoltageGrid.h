#pragma once

// The head voltage grid that the voltage set page and the current voltage
// page share: seven rows ("K" ... "W") of eight columns, the control ids of
// their cells, the printer model's layout settings that decide where a head
// sits, and the placements of the colours in the grid. No window here.

#include <array>
#include <map>
#include <string>
#include <vector>

class CGlobalParam;

namespace headwave {

constexpr int kGridRows = 7;
constexpr int kGridColumns = 8;
constexpr int kGridCells = kGridRows * kGridColumns;

// A head group's bit in a mask of groups.
constexpr unsigned G(int g) { return 1u << g; }

enum GridRow : int { kRowK = 0, kRowC, kRowM, kRowY, kRowLc, kRowLm, kRowW };

// "K", "C", "M", "Y", "Lc", "Lm", "W".
const char* RowLabel(int row);

// Row x 8 + column; -1 when the row or the column lies outside the grid.
int CellIndex(int row, int column);

// The control ids of one cell on the two pages.
struct GridCellIds {
    int setEdit;
    int setSpin;
    int currentEdit;
};
const GridCellIds& CellIds(int cell);

// Ids of the labels of the rows "Lc", "Lm" and "W" on either page.
struct RowLabelIds {
    int lc;
    int lm;
    int w;
};
RowLabelIds SetPageRowLabelIds();
RowLabelIds CurrentPageRowLabelIds();

// The settings of the printer model that decide where its heads sit.
struct HeadLayout {
    int ColorNo = 0;
    int GroupNo = 0;
    int WhiteColorNo = 0;
    int OilColorNo = 0;
    int IfHasOil = 0;
    int PrintHeadRowCWCMode = 0;
    int PrintHeadRowWCVMode = 0;
    int WhiteHeadVerPos = 0;
    int WhiteHeadNoDummy = 0;

    static HeadLayout FromStore(const CGlobalParam& param);
};

// One colour placed in the grid for its groups 0 .. lastGroup, plainly (row
// = colour, column = group) or by the white-row placement.
struct Placement {
    int colour;
    int lastGroup;
    bool whiteRow;
};

// The cells a placement fills: (group, cell). Groups whose column falls
// outside the grid, and white-row colours before the white-like colours,
// have no cell and are left out.
struct PlacedCell {
    int group;
    int cell;
};
std::vector<PlacedCell> PlacementCells(const HeadLayout& layout, const Placement& placement);

// The placements of the set page; nothing for combinations its table does
// not list.
std::vector<Placement> SetPageLayout(const HeadLayout& layout);

// The cell each head of the store's list gets by the placements (head
// index to cell); heads the placements leave out are not in it.
std::map<int, int> PlacedHeadCells(CGlobalParam& param, const HeadLayout& layout,
                                   const std::vector<Placement>& placements);

// Rows "Lc" and "Lm" read "W" and "V", and the label of row "W" is hidden.
bool RowsRelabelled(const HeadLayout& layout);

// Head models whose voltage channels come in pairs (channel c is value c % 2
// of pair c / 2); the model name compared exactly.
bool IsPairHeadType(const std::string& headManufacturer);

// The head's voltage channel on the board, or -1 when the head is not listed
// or has no channel.
int HeadChannel(const CGlobalParam& param, int head);

}  // namespace headwave
