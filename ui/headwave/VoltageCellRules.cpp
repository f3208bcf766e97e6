/*
 * Maps a head, given as colour and group, to a voltage grid cell through two ordered rule tables,
 * one for storing and one for showing. Holds tests a single rule against the head layout, and
 * CellBy takes the first rule that holds and computes its row and column. VoltageHeadCells runs
 * the store's head list through the storing table and falls back on the set page's placement for
 * heads that table leaves out. Because the first match wins, the order of the rules is part of
 * their meaning.
 */
#include "ui/headwave/VoltageCellRules.h"

#include <algorithm>

#include "config/CGlobalParam.h"

namespace headwave {

namespace {

// Conditions. Group counts as a bit mask (bit G).
constexpr unsigned kAny = 0x1FE;                                   // 1 to 8
// These masks test the layout's GroupNo, the number of groups, and not the group of the head being
// looked up, which gFirst and gLast limit.
constexpr unsigned kFourUp = G(4) | G(5) | G(6) | G(7) | G(8);     // 4 or more
constexpr unsigned kSixUp = G(6) | G(7) | G(8);                    // 6 or more
constexpr unsigned kNotOne = kAny & ~G(1);
// For layouts where GroupNo 1 and 4 have rules of their own, so that this mask covers the
// remaining counts without overlapping them.
constexpr unsigned kNotOneNorFour = kAny & ~G(1) & ~G(4);

// The conditions look at two different layout fields: ColourOne and ColourNotOne at OilColorNo,
// HasOil and NoOil at IfHasOil. The storing table uses the first pair and the showing table the
// second, so the two can place the same head differently.
enum class Oil { Any, ColourOne, ColourNotOne, HasOil, NoOil };
enum class Cwc { Any, One, NotOne };

// Lets one rule cover the four main colours, each going to the row with its own number. It has the
// same value as kAnyCount but is only compared with CellRule::row.
constexpr int kRowOfColour = -1;  // row = the colour (K, C, M, Y)
constexpr int kAnyCount = -1;

// Colours first..last, groups gFirst..gLast go to the row, column
// perColour x (colour - first) + offset + (group - gFirst).
struct CellRule {
    int colorNo;  // -1: any
    int whiteColorNo;  // -1: any
    unsigned groups;
    Oil oil;
    Cwc cwc;
    // Both ends of the colour and group ranges are inclusive, and first and gFirst are also the
    // origins the column is counted from.
    int first, last;
    int gFirst, gLast;
    int row;
    // Columns each further colour moves along, for colours sharing a row; 0 leaves the colour
    // without influence on the column.
    int perColour;
    // Column of the group gFirst for the first colour. A rule that starts at group 2 with offset 2
    // puts group 3 in column 2 + (3 - 2) = 3, so the column still equals the group.
    int offset;
    // Such a rule has to follow the rules for the same colours that do give a cell. With ColorNo
    // 8, WhiteColorNo 4 and PrintHeadRowCWCMode 1, groups 2 and 3 match the storing rule before it
    // and get cells, and the other groups fall through to 0.
    bool zero;  // the heads get 0, no cell
};

// The OK table of the voltage dialog, in its order.
constexpr CellRule kStoreRules[] = {
    {kAnyCount, -1, kAny, Oil::Any, Cwc::Any, 0, 3, 0, 7, kRowOfColour, 0, 0, false},
    {5, -1, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 7, kRowW, 0, 0, false},
    {6, 0, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 7, kRowLc, 0, 0, false},
    {6, 0, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 7, kRowLm, 0, 0, false},
    {6, 2, kAny, Oil::ColourOne, Cwc::Any, 4, 4, 0, 7, kRowLc, 0, 0, false},
    {6, 2, kAny, Oil::ColourOne, Cwc::Any, 5, 5, 0, 7, kRowLm, 0, 0, false},
    {6, 2, kAny, Oil::ColourNotOne, Cwc::Any, 4, 4, 0, 1, kRowW, 0, 0, false},
    {6, 2, G(1), Oil::ColourNotOne, Cwc::Any, 5, 5, 0, 0, kRowW, 0, 1, false},
    {6, 2, kNotOne, Oil::ColourNotOne, Cwc::Any, 5, 5, 0, 1, kRowW, 0, 2, false},
    {7, -1, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 7, kRowLc, 0, 0, false},
    {7, -1, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 7, kRowLm, 0, 0, false},
    {7, -1, kAny, Oil::Any, Cwc::Any, 6, 6, 0, 7, kRowW, 0, 0, false},
    {8, 4, kAny, Oil::Any, Cwc::One, 4, 7, 2, 3, kRowW, 2, 0, false},
    {8, 4, kAny, Oil::Any, Cwc::One, 4, 7, 0, 7, kRowW, 0, 0, true},
    {8, 4, kAny, Oil::Any, Cwc::NotOne, 4, 7, 0, 1, kRowW, 2, 0, false},
    {8, 2, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 3, kRowLc, 0, 0, false},
    {8, 2, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 3, kRowLm, 0, 0, false},
    {8, 2, kAny, Oil::Any, Cwc::Any, 6, 6, 0, 3, kRowW, 0, 0, false},
    {8, 2, kAny, Oil::Any, Cwc::Any, 7, 7, 0, 3, kRowW, 0, 4, false},
    {10, 4, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 7, kRowLc, 0, 0, false},
    {10, 4, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 7, kRowLm, 0, 0, false},
    {10, 4, kAny, Oil::Any, Cwc::Any, 6, 9, 0, 1, kRowW, 2, 0, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 6, 6, 0, 1, kRowW, 0, 0, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 7, 7, 0, 1, kRowW, 0, 2, false},
    {12, 8, kAny, Oil::Any, Cwc::Any, 4, 7, 0, 1, kRowLc, 2, 0, false},
    {12, 8, kAny, Oil::Any, Cwc::Any, 8, 11, 0, 1, kRowLm, 2, 0, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 6, 6, 0, 1, kRowW, 0, 0, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 7, 7, 0, 1, kRowW, 0, 2, false},
};

// The update table of the current voltage page, in its order.
constexpr CellRule kShowRules[] = {
    {kAnyCount, -1, kAny, Oil::Any, Cwc::Any, 0, 3, 0, 1, kRowOfColour, 0, 0, false},
    {kAnyCount, -1, kFourUp, Oil::Any, Cwc::Any, 0, 3, 2, 3, kRowOfColour, 0, 2, false},
    {kAnyCount, -1, kSixUp, Oil::Any, Cwc::Any, 0, 3, 4, 5, kRowOfColour, 0, 4, false},
    {5, -1, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowW, 0, 0, false},
    {6, 0, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {6, 0, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {6, 2, kAny, Oil::HasOil, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {6, 2, kAny, Oil::HasOil, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {6, 2, G(1), Oil::NoOil, Cwc::Any, 4, 4, 0, 0, kRowW, 0, 0, false},
    {6, 2, G(1), Oil::NoOil, Cwc::Any, 5, 5, 0, 0, kRowW, 0, 1, false},
    {6, 2, kNotOne, Oil::NoOil, Cwc::Any, 4, 4, 0, 1, kRowW, 0, 0, false},
    {6, 2, kNotOne, Oil::NoOil, Cwc::Any, 5, 5, 0, 1, kRowW, 0, 2, false},
    {6, -1, kFourUp, Oil::Any, Cwc::Any, 4, 4, 2, 3, kRowLc, 0, 2, false},
    {6, -1, kFourUp, Oil::Any, Cwc::Any, 5, 5, 2, 3, kRowLm, 0, 2, false},
    {6, -1, kSixUp, Oil::Any, Cwc::Any, 4, 4, 4, 5, kRowLc, 0, 4, false},
    {6, -1, kSixUp, Oil::Any, Cwc::Any, 5, 5, 4, 5, kRowLm, 0, 4, false},
    {7, -1, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {7, -1, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {7, -1, kAny, Oil::Any, Cwc::Any, 6, 6, 0, 1, kRowW, 0, 0, false},
    {8, 4, kAny, Oil::Any, Cwc::One, 4, 7, 2, 3, kRowW, 2, 0, false},
    {8, 4, kAny, Oil::Any, Cwc::NotOne, 4, 7, 0, 1, kRowW, 2, 0, false},
    {8, 2, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {8, 2, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {8, 2, G(1), Oil::Any, Cwc::Any, 6, 6, 0, 0, kRowW, 0, 0, false},
    {8, 2, G(1), Oil::Any, Cwc::Any, 7, 7, 0, 0, kRowW, 0, 1, false},
    {8, 2, G(4), Oil::Any, Cwc::Any, 4, 4, 2, 3, kRowLc, 0, 2, false},
    {8, 2, G(4), Oil::Any, Cwc::Any, 5, 5, 2, 3, kRowLm, 0, 2, false},
    {8, 2, G(4), Oil::Any, Cwc::Any, 6, 6, 0, 3, kRowW, 0, 0, false},
    {8, 2, G(4), Oil::Any, Cwc::Any, 7, 7, 0, 3, kRowW, 0, 4, false},
    {8, 2, kNotOneNorFour, Oil::Any, Cwc::Any, 6, 6, 0, 1, kRowW, 0, 0, false},
    {8, 2, kNotOneNorFour, Oil::Any, Cwc::Any, 7, 7, 0, 1, kRowW, 0, 2, false},
    {10, 4, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {10, 4, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {10, 4, kAny, Oil::Any, Cwc::Any, 6, 9, 0, 1, kRowW, 2, 0, false},
    {10, 4, kFourUp, Oil::Any, Cwc::Any, 4, 4, 2, 3, kRowLc, 0, 2, false},
    {10, 4, kFourUp, Oil::Any, Cwc::Any, 5, 5, 2, 3, kRowLm, 0, 2, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 6, 6, 0, 1, kRowW, 0, 0, false},
    {10, 2, kAny, Oil::Any, Cwc::Any, 7, 7, 0, 1, kRowW, 0, 2, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 4, 4, 0, 1, kRowLc, 0, 0, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 5, 5, 0, 1, kRowLm, 0, 0, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 6, 6, 0, 1, kRowW, 0, 0, false},
    {12, 2, kAny, Oil::Any, Cwc::Any, 7, 7, 0, 1, kRowW, 0, 2, false},
    {12, 8, kAny, Oil::Any, Cwc::Any, 4, 7, 0, 1, kRowLc, 2, 0, false},
    {12, 8, kAny, Oil::Any, Cwc::Any, 8, 11, 0, 1, kRowLm, 2, 0, false},
};

bool Holds(const CellRule& r, const HeadLayout& l, int colour, int group) {
    if (r.colorNo != kAnyCount && r.colorNo != l.ColorNo) return false;
    if (r.whiteColorNo >= 0 && r.whiteColorNo != l.WhiteColorNo) return false;
    // The range check comes before G() so that the mask is only built for counts from 1 to 8. With
    // any other GroupNo no rule holds, and the lookup gives None for every head.
    if (l.GroupNo < 1 || l.GroupNo > 8 || (r.groups & G(l.GroupNo)) == 0) return false;
    switch (r.oil) {
        case Oil::ColourOne:
            if (l.OilColorNo != 1) return false;
            break;
        case Oil::ColourNotOne:
            if (l.OilColorNo == 1) return false;
            break;
        case Oil::HasOil:
            if (l.IfHasOil == 0) return false;
            break;
        case Oil::NoOil:
            if (l.IfHasOil != 0) return false;
            break;
        case Oil::Any:
            break;
    }
    if (r.cwc == Cwc::One && l.PrintHeadRowCWCMode != 1) return false;
    if (r.cwc == Cwc::NotOne && l.PrintHeadRowCWCMode == 1) return false;
    // The layout conditions are met at this point; what remains is whether this head lies in the
    // rule's block of colours and groups.
    return colour >= r.first && colour <= r.last && group >= r.gFirst && group <= r.gLast;
}

template <std::size_t N>
HeadCell CellBy(const CellRule (&rules)[N], const HeadLayout& l, int colour, int group) {
    // The two tables differ in length, so N is deduced from the array and the loop covers exactly
    // that table. The first rule that holds ends the search.
    for (const CellRule& r : rules) {
        if (!Holds(r, l, colour, group)) continue;
        // Zero is kept apart from None because callers treat them differently: StoreGridVoltages
        // writes 0 for the one and keeps the head's previous voltage for the other.
        if (r.zero) return {HeadCell::Zero, -1};
        const int row = r.row == kRowOfColour ? colour : r.row;
        // For the storing rule with colours 4 to 7, groups 0 to 1 and perColour 2, colour 6 in
        // group 1 gives 2 * (6 - 4) + 0 + (1 - 0) = 5, so the four colours fill columns 0 to 7 of
        // the row in pairs.
        const int column = r.perColour * (colour - r.first) + r.offset + (group - r.gFirst);
        const int cell = CellIndex(row, column);
        // A negative index becomes None here, and later rules are not tried, so a result of kind
        // Cell never carries a negative cell.
        return cell < 0 ? HeadCell{} : HeadCell{HeadCell::Cell, cell};
    }
    return {};
}

}  // namespace

HeadCell StoredVoltageCell(const HeadLayout& l, int colour, int group) {
    return CellBy(kStoreRules, l, colour, group);
}

// UnusedCells and StoreGridVoltages both work from this map, which keeps the editable cells and
// the stored ones in step. Two heads may map to the same cell, so it can't be inverted without
// losing heads.
std::map<int, int> VoltageHeadCells(CGlobalParam& param) {
    const HeadLayout layout = HeadLayout::FromStore(param);
    const std::map<int, int> placed = PlacedHeadCells(param, layout, SetPageLayout(layout));
    std::map<int, int> cells;
    // The smaller count bounds the loop, so a head list shorter than the layout is not read past
    // its end: GroupNo 2 and ColorNo 6 with 10 entries give 10 heads. Entries beyond the layout's
    // count are ignored.
    const int heads = std::min(param.GroupNo * param.ColorNo,
                               static_cast<int>(param.HeadArrayOrder.size()));
    for (int h = 0; h < heads; ++h) {
        int colour = 0;
        int group = 0;
        CGlobalParam::ParseIntPair(param.HeadArrayOrder[static_cast<std::size_t>(h)], colour, group);
        const HeadCell stored = StoredVoltageCell(layout, colour, group);
        if (stored.kind == HeadCell::Cell) {
            // The storing table takes precedence, even where the set page's layout would place the
            // head elsewhere.
            cells[h] = stored.cell;
        } else if (stored.kind == HeadCell::None) {
            const auto it = placed.find(h);
            if (it != placed.end()) cells[h] = it->second;
        }
    }
    return cells;
}

// Unlike the storing table, this one has no zero rules, so a head it leaves out comes back as
// None.
HeadCell ShownVoltageCell(const HeadLayout& l, int colour, int group) {
    return CellBy(kShowRules, l, colour, group);
}

}  // namespace headwave
