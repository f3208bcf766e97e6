/*
 * Decides which cell of a square grid shows which head's value and which cells are disabled in the
 * forward and the reverse panel. LayoutHoriGrid looks up the matching row of kLayouts and lets
 * Builder turn its fills, merge rule and disables into cells and flags. A cell once taken is not
 * given away again, so the order of the fills counts. FillPanels and StorePanels then carry values
 * between table rows and panels along the same cell list, which keeps a head's value in the same
 * place in both directions.
 */
#include "ui/calibration/HoriGridLayout.h"

#include <algorithm>

namespace {

constexpr int kTableRows = 15;
constexpr int kWhiteRow = 6;
constexpr int kOilRow = 7;
constexpr int kColourRows = 6;

// Placeholders of the table below, resolved against GroupNo.
constexpr int kLastIsGm1 = -1;  // last group k = GroupNo - 1
// Start columns written out in the table go no higher than 6, so 100 and 200 cannot be taken for
// real ones.
constexpr int kFromG = 100;     // disable from column GroupNo
constexpr int kFrom2G = 200;    // disable from column 2 x GroupNo
constexpr int kAnyWhite = -1;

// Colour and Plain put channel c in row c, Colour for rows below kColourRows only. White leaves
// the cell to WhiteCell, which packs several channels into one row. None marks an unused place in
// LayoutRow::fills.
enum class Place { None, Colour, White, Plain };
enum class Panel { Both, Forward, Reverse };
// VerPosZeroNoOffset and Otherwise are exact opposites, as are OilOne and OilNotOne, so of two
// table rows that differ only in such a pair just one can match.
enum class Cond { Any, VerPosZeroNoOffset, Otherwise, OilOne, OilNotOne };
enum class OilRow { First, Last, Untouched };

struct Fill {
    Place place = Place::None;
    int first = 0;
    int last = 0;
    int k = 0;
};
// The rows firstRow to lastRow are disabled from the start column to the right edge. Table rows
// with fewer than three entries leave the rest at firstRow -1, which Apply skips.
struct Disable {
    int firstRow = -1;
    int lastRow = -1;
    int from = 0;
    Panel panel = Panel::Both;
};
struct MergeRule {
    int first = -1;  // channels whose lone heads are disabled
    int second = -1;
    bool needsOil = false;
};

struct LayoutRow {
    int colorNo;
    int white;
    std::array<int, 6> groups;  // GroupNo values; unused places 0
    Cond cond;
    std::array<Fill, 2> fills;
    std::array<Disable, 3> disables;
    MergeRule merge;
    bool untouchedOilRow;
};

constexpr Fill Colour(int a, int b, int k = kLastIsGm1) { return {Place::Colour, a, b, k}; }
constexpr Fill White(int a, int b, int k = kLastIsGm1) { return {Place::White, a, b, k}; }
constexpr Fill Plain(int a, int b, int k = kLastIsGm1) { return {Place::Plain, a, b, k}; }
constexpr Disable Rows(int a, int b, int from, Panel p = Panel::Both) { return {a, b, from, p}; }

// Layouts in the order of the workbench's operations per ColorNo.
const LayoutRow kLayouts[] = {
    {4,
     kAnyWhite,
     {1, 2, 3, 4, 6, 8},
     Cond::Any,
     {Colour(0, 3)},
     {Rows(0, 3, kFromG), Rows(4, 6, 0)},
     {},
     false},
    {5,
     kAnyWhite,
     {1, 2, 4, 6},
     Cond::Any,
     {Colour(0, 3), White(4, 4)},
     {Rows(0, 3, kFromG), Rows(4, 5, 0), Rows(6, 6, kFromG)},
     {},
     false},
    {7,
     kAnyWhite,
     {1, 2, 4},
     Cond::Any,
     {Colour(0, 5), White(6, 6)},
     {Rows(0, 6, kFromG)},
     {},
     false},
    {6, 0, {1, 2, 4}, Cond::Any, {Colour(0, 5)}, {Rows(0, 5, kFromG), Rows(6, 6, 0)}, {}, false},
    {6, 0, {6}, Cond::Any, {Colour(0, 5, 5)}, {Rows(0, 5, 6), Rows(6, 6, 0)}, {5, -1, true}, false},
    {6, 0, {8}, Cond::Any, {Colour(0, 5, 7)}, {Rows(6, 6, 0)}, {}, false},
    {6,
     1,
     {1, 2},
     Cond::Any,
     {Colour(0, 4), White(5, 5)},
     {Rows(0, 4, kFromG), Rows(5, 5, 0), Rows(6, 6, kFromG)},
     {},
     false},
    {6,
     1,
     {4},
     Cond::Any,
     {Colour(0, 5, 3)},
     {Rows(0, 4, 4), Rows(5, 5, 0), Rows(6, 6, 4)},
     {},
     false},
    {6,
     2,
     {1, 2},
     Cond::Any,
     {Colour(0, 3), White(4, 5)},
     {Rows(0, 3, kFromG), Rows(4, 5, 0), Rows(6, 6, kFrom2G)},
     {},
     false},
    {6, 2, {4}, Cond::Any, {Colour(0, 5, 3)}, {Rows(0, 5, 4), Rows(6, 6, 0)}, {}, false},
    {6, 2, {6}, Cond::Any, {Colour(0, 5, 5)}, {Rows(0, 5, 6), Rows(6, 6, 0)}, {4, 5, false}, false},
    {8,
     4,
     {1},
     Cond::Any,
     {Colour(0, 3, 0), White(4, 7, 0)},
     {Rows(0, 3, 1), Rows(4, 5, 0), Rows(6, 6, 1)},
     {},
     false},
    {8,
     4,
     {2},
     Cond::Any,
     {Colour(0, 3, 1), White(4, 7, 1)},
     {Rows(0, 3, 2), Rows(4, 5, 0)},
     {},
     false},
    {8, 4, {4}, Cond::VerPosZeroNoOffset, {Plain(0, 7, 3)}, {Rows(0, 6, 4)}, {}, false},
    {8,
     4,
     {4},
     Cond::Otherwise,
     {Colour(0, 3, 3), White(4, 7, 1)},
     {Rows(0, 3, 4), Rows(4, 5, 0)},
     {},
     false},
    {8,
     4,
     {6},
     Cond::Any,
     {Colour(0, 3, 5), White(4, 7, 1)},
     {Rows(0, 3, 6), Rows(4, 5, 0)},
     {},
     false},
    {8,
     2,
     {1},
     Cond::Any,
     {Colour(0, 5, 0), White(6, 7, 0)},
     {Rows(0, 5, 1), Rows(6, 6, 2)},
     {},
     false},
    {8,
     2,
     {2},
     Cond::Any,
     {Colour(0, 5, 1), White(6, 7, 1)},
     {Rows(0, 5, 2), Rows(6, 6, 4)},
     {},
     false},
    {8, 2, {4}, Cond::Any, {Colour(0, 5, 3), White(6, 7, 3)}, {Rows(0, 5, 4)}, {}, false},
    {8, 2, {6}, Cond::OilOne, {Plain(0, 7, 5)}, {Rows(0, 7, 6)}, {6, 7, false}, true},
    {8,
     2,
     {6},
     Cond::OilNotOne,
     {Colour(0, 5, 5), White(6, 7, 5)},
     {Rows(0, 6, 6, Panel::Forward), Rows(0, 5, 6, Panel::Reverse)},
     {},
     false},
    {8, 0, {2, 4, 6}, Cond::Any, {Plain(0, 7)}, {Rows(0, 7, kFromG)}, {}, false},
    {8, 0, {8}, Cond::Any, {Plain(0, 7, 7)}, {}, {}, false},
    {10, 4, {2}, Cond::Any, {Colour(0, 5, 1), White(6, 9, 1)}, {Rows(0, 5, 2)}, {}, false},
    {10, 4, {4}, Cond::Any, {Colour(0, 5, 3), White(6, 9, 1)}, {Rows(0, 5, 4)}, {}, false},
    {10, 4, {6}, Cond::Any, {Colour(0, 5, 5), White(6, 9, 1)}, {Rows(0, 5, 6)}, {}, false},
    {12,
     8,
     {1},
     Cond::Any,
     {Colour(0, 3, 0), White(4, 7, 0)},
     {Rows(0, 3, 1), Rows(4, 5, 0), Rows(6, 6, 1)},
     {},
     false},
    {12,
     8,
     {2},
     Cond::Any,
     {Colour(0, 3, 1), White(4, 11, 1)},
     {Rows(0, 3, 2), Rows(6, 6, 0)},
     {},
     false},
    {12, 8, {4}, Cond::Any, {Colour(0, 5, 3), White(6, 9, 1)}, {Rows(0, 5, 4)}, {}, false},
};

// A colour count used in kLayouts has to be listed here too, or LayoutHoriGrid returns before it
// searches the table.
constexpr int kKnownColours[] = {4, 5, 6, 7, 8, 10, 12};

bool Matches(const LayoutRow& row, const HeadLayoutKeys& keys) {
    if (row.colorNo != keys.colorNo) return false;
    if (row.white != kAnyWhite && row.white != keys.whiteColorNo) return false;
    // Short group lists are padded with zeros, so without the first test a groupNo of 0 would
    // match a padded list.
    if (keys.groupNo <= 0 ||
        std::find(row.groups.begin(), row.groups.end(), keys.groupNo) == row.groups.end())
        return false;
    const bool plainEight = keys.whiteHeadVerPos == 0 && keys.maxVerOffset == 0;
    switch (row.cond) {
        case Cond::Any:
            return true;
        case Cond::VerPosZeroNoOffset:
            return plainEight;
        case Cond::Otherwise:
            return !plainEight;
        case Cond::OilOne:
            return keys.oilColorNo == 1;
        case Cond::OilNotOne:
            return keys.oilColorNo != 1;
    }
    return false;
}

class Builder {
public:
    Builder(const HeadLayoutKeys& keys, HoriGridLayout& layout) : m_keys(keys), m_layout(layout) {}

    void DisableRow(int row, int from, int to, Panel panel) {
        // Columns are cut to the grid, so a start past the last column disables nothing. The row
        // is not checked and must lie below kGridSide.
        for (int g = std::max(from, 0); g <= std::min(to, kGridSide - 1); ++g) {
            const size_t i = static_cast<size_t>(row * kGridSide + g);
            // Flags are only set here, never cleared, so overlapping rules add up whatever their
            // order.
            if (panel != Panel::Reverse) m_layout.forwardDisabled[i] = true;
            if (panel != Panel::Forward) m_layout.reverseDisabled[i] = true;
        }
    }

    void Apply(const Disable& d) {
        if (d.firstRow < 0) return;
        int from = d.from;
        if (from == kFromG) from = m_keys.groupNo;
        // For two white channels of two heads each, 2 x GroupNo is 4: this rule leaves columns 0
        // to 3 of the row alone and disables the rest.
        if (from == kFrom2G) from = 2 * m_keys.groupNo;
        for (int r = d.firstRow; r <= d.lastRow; ++r) DisableRow(r, from, kGridSide - 1, d.panel);
    }

    void Apply(const Fill& f) {
        if (f.place == Place::None) return;
        const int k = f.k == kLastIsGm1 ? m_keys.groupNo - 1 : f.k;
        for (int c = f.first; c <= f.last; ++c) {
            if (f.place == Place::White) {
                PlaceWhiteChannel(c, k);
                continue;
            }
            // Only the colour rows take a channel of their own as a colour cell.
            if (f.place == Place::Colour && c >= kColourRows) continue;
            for (int g = 0; g <= k; ++g) Put(c, g, c, g);
        }
    }

    void Apply(const MergeRule& m) {
        if (m.first < 0 || (m.needsOil && m_keys.ifHasOil == 0)) return;
        // Such a head has its cell at row c, column g, because the table rows with a merge rule
        // place these channels by their own number; passing g twice disables that single cell.
        for (int g = 0; g < m_keys.groupNo && g < kGridSide; ++g) {
            for (int c : {m.first, m.second}) {
                if (c >= 0 && m_keys.SecondMergeIsNone(c, g)) DisableRow(c, g, g, Panel::Both);
            }
        }
    }

private:
    bool WcvRows() const {
        return m_keys.wcvMode == 1 && m_keys.colorNo == 12 && m_keys.whiteColorNo == 8;
    }

    // A packed channel is shown only when all its heads fit in free cells of
    // the panel; else none of them is, so that no cell seems to show a head
    // it does not stand for.
    void PlaceWhiteChannel(int c, int k) {
        const bool cwc = !WcvRows() && m_keys.cwcMode == 1;
        // In cwcMode the groups start at 2, and WhiteCell takes the 2 off again for the column, so
        // with k = 1 groups 2 and 3 land in the channel's first two columns.
        const int first = cwc ? 2 : 0;
        const int last = cwc ? k + 2 : k;
        std::vector<GridCell> cells;
        for (int g = first; g <= last; ++g) {
            const GridCell cell = WhiteCell(c, g);
            if (!Free(cell.row, cell.column)) return;
            for (const GridCell& other : cells)
                if (other.row == cell.row && other.column == cell.column) return;
            cells.push_back(cell);
        }
        m_layout.cells.insert(m_layout.cells.end(), cells.begin(), cells.end());
    }

    GridCell WhiteCell(int c, int g) const {
        // Place of the channel among the white ones, which come last: with 8 channels, 4 of them
        // white, channel 4 gives 0 and channel 7 gives 3.
        const int w = c - (m_keys.colorNo - m_keys.whiteColorNo);
        int b = m_keys.groupNo;
        // Two columns per channel instead of four, so that w = 3, g = 1 lands in column 7 rather
        // than 13.
        if (m_keys.whiteColorNo == 4 && m_keys.groupNo == 4 && m_keys.whiteHeadVerPos != 0) b = 2;
        if (WcvRows()) {
            // The first four white channels go to row 4 and the others to row 5; with groupNo 2,
            // channel 9 has w = 5 and takes columns 2 and 3 of row 5.
            if (w < 4) return {4, w * b + g, c, g};
            return {5, (w - 4) * b + g, c, g};
        }
        if (m_keys.cwcMode == 1) {
            // With six groups only two columns go to a channel: w = 1 with groups 2 and 3 takes
            // columns 2 and 3.
            const int b2 = b == 6 ? 2 : b;
            return {kWhiteRow, w * b2 + (g - 2), c, g};
        }
        return {kWhiteRow, w * b + g, c, g};
    }

    bool Free(int row, int column) const {
        if (row < 0 || row >= kGridSide || column < 0 || column >= kGridSide) return false;
        return m_layout.At(row, column) == nullptr;
    }

    void Put(int row, int column, int channel, int group) {
        if (Free(row, column)) m_layout.cells.push_back({row, column, channel, group});
    }

    const HeadLayoutKeys& m_keys;
    HoriGridLayout& m_layout;
};

}  // namespace

// The pointer leads into cells and may no longer be valid once that vector grows. Null means that
// the head has no cell.
const GridCell* HoriGridLayout::CellOf(int channel, int group) const {
    for (const GridCell& cell : cells)
        if (cell.channel == channel && cell.group == group) return &cell;
    return nullptr;
}

const GridCell* HoriGridLayout::At(int row, int column) const {
    for (const GridCell& cell : cells)
        if (cell.row == row && cell.column == column) return &cell;
    return nullptr;
}

HoriGridLayout LayoutHoriGrid(const HeadLayoutKeys& keys) {
    HoriGridLayout layout;
    layout.known = std::find(std::begin(kKnownColours), std::end(kKnownColours), keys.colorNo) !=
                   std::end(kKnownColours);
    if (!layout.known) return layout;
    Builder builder(keys, layout);
    const bool eight = keys.colorNo == 8;
    if (eight && keys.whiteColorNo != 0 && keys.whiteColorNo != 2 && keys.whiteColorNo != 4)
        return layout;
    OilRow oil = eight ? OilRow::Last : OilRow::First;
    if (eight && keys.whiteColorNo == 2) oil = OilRow::Untouched;  // unless a row matches
    if (oil == OilRow::First) builder.DisableRow(kOilRow, 0, kGridSide - 1, Panel::Both);
    for (const LayoutRow& row : kLayouts) {
        if (!Matches(row, keys)) continue;
        // Fills run in table order, colour before white, so a white channel that would land on a
        // colour cell is left out.
        for (const Fill& f : row.fills) builder.Apply(f);
        builder.Apply(row.merge);
        for (const Disable& d : row.disables) builder.Apply(d);
        // With colorNo 8 a match settles the oil row. The layout for six groups with oilColorNo 1
        // puts channel 7 in that row, so it is left to the layout's own disables, which start at
        // column 6, and to its merge rule.
        if (eight) oil = row.untouchedOilRow ? OilRow::Untouched : OilRow::Last;
        break;
    }
    if (oil == OilRow::Last) builder.DisableRow(kOilRow, 0, kGridSide - 1, Panel::Both);
    return layout;
}

namespace {

// The head index of a cell when it lies within the table row.
int RowIndex(const GridCell& cell, const HeadIndexFn& headIndex, size_t rowLength) {
    const int index = headIndex(cell.channel, cell.group);
    if (index < 0 || static_cast<size_t>(index) >= rowLength) return -1;
    return index;
}

}  // namespace

void FillPanels(const HoriGridLayout& layout, const std::vector<int>& forwardRow,
                const std::vector<int>& reverseRow, const HeadIndexFn& headIndex,
                GridValues& forward, GridValues& reverse) {
    // Each panel is checked against its own row length. A cell without a valid index keeps what
    // the panel held before.
    for (const GridCell& cell : layout.cells) {
        const size_t at = static_cast<size_t>(cell.row * kGridSide + cell.column);
        if (const int i = RowIndex(cell, headIndex, forwardRow.size()); i >= 0)
            forward[at] = forwardRow[static_cast<size_t>(i)];
        if (const int i = RowIndex(cell, headIndex, reverseRow.size()); i >= 0)
            reverse[at] = reverseRow[static_cast<size_t>(i)];
    }
}

void StorePanels(const HoriGridLayout& layout, const GridValues& forward, const GridValues& reverse,
                 const HeadIndexFn& headIndex, std::vector<int>& forwardRow,
                 std::vector<int>& reverseRow) {
    // The disabled flags play no part, so values in disabled cells are written back as well. Table
    // entries of heads without a cell stay as they are.
    for (const GridCell& cell : layout.cells) {
        const size_t at = static_cast<size_t>(cell.row * kGridSide + cell.column);
        if (const int i = RowIndex(cell, headIndex, forwardRow.size()); i >= 0)
            forwardRow[static_cast<size_t>(i)] = forward[at];
        if (const int i = RowIndex(cell, headIndex, reverseRow.size()); i >= 0)
            reverseRow[static_cast<size_t>(i)] = reverse[at];
    }
}

void AdjustGridCells(GridValues& values, const GridFlags& disabled, bool zero, int step,
                     bool reversePanel) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (i == 0 && !reversePanel) continue;  // the reference of the alignment
        if (disabled[i]) continue;
        // With zero set the step is ignored; otherwise the sum stops at the limits, so kValueMax -
        // 1 with a step of 5 gives kValueMax.
        values[i] = zero ? 0 : std::clamp(values[i] + step, kValueMin, kValueMax);
    }
}

// Rows run through the resolutions first, then the speeds: with 4 resolutions, speed 2 and
// resolution 3 give row 11, while speed 3 and resolution 3 give 15, which is past the table and
// returns -1.
int HoriTableRow(int speedIndex, int resolutionIndex, int resolutionCount) {
    if (speedIndex < 0 || resolutionIndex < 0 || resolutionIndex >= resolutionCount) return -1;
    const int row = speedIndex * resolutionCount + resolutionIndex;
    return row < kTableRows ? row : -1;
}
