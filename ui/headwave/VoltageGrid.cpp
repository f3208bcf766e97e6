/*
 * Turns a printer model's head layout into cells of the voltage grid. FromStore copies the layout
 * settings, SetPageLayout picks the table row that fits them and returns one placement per colour,
 * and PlacementCells spreads a placement's groups over cells. PlacedHeadCells joins those
 * placements with the store's head indexes. Apart from constant tables nothing is kept between
 * calls, so a caller works the layout out again after the settings change.
 */
#include "ui/headwave/VoltageGrid.h"

#include "config/CGlobalParam.h"
#include "device/HeadVoltageCodec.h"

namespace headwave {

namespace {

// Indexed by GridRow, so the order has to match that enum and the row order of kCellIds.
constexpr const char* kRowLabels[kGridRows] = {"K", "C", "M", "Y", "Lc", "Lm", "W"};

// Cell ids in cell-index order: row K columns 0-7, then C, M, Y, Lc, Lm, W.
constexpr GridCellIds kCellIds[kGridCells] = {
    // K
    {552, 480, 551}, {568, 493, 567}, {576, 486, 575}, {586, 506, 585},
    {591, 514, 590}, {595, 521, 594}, {600, 527, 599}, {604, 531, 603},
    // C
    {352, 731, 351}, {371, 735, 370}, {375, 737, 374}, {379, 739, 378},
    {383, 741, 382}, {387, 743, 386}, {391, 745, 390}, {394, 747, 393},
    // M
    {664, 303, 663}, {674, 307, 673}, {678, 310, 677}, {683, 323, 682},
    {688, 327, 687}, {692, 332, 691}, {696, 338, 695}, {700, 343, 699},
    // Y
    {1380, 312, 1418}, {1383, 317, 1421}, {1386, 320, 1424}, {1389, 325, 1427},
    {1392, 330, 1430}, {1395, 335, 823}, {1398, 340, 826}, {1401, 345, 829},
    // Lc
    {800, 489, 799}, {804, 497, 803}, {808, 502, 807}, {812, 510, 811},
    {814, 518, 813}, {816, 524, 815}, {818, 529, 817}, {820, 533, 819},
    // Lm
    {1381, 790, 1419}, {1384, 792, 1422}, {1387, 793, 1425}, {1390, 794, 1428},
    {1393, 795, 1431}, {1396, 796, 824}, {1399, 797, 827}, {1402, 798, 830},
    // W
    {1382, 1404, 1420}, {1385, 1405, 1423}, {1388, 1406, 1426}, {1391, 1407, 1429},
    {1413, 1408, 1432}, {1414, 1409, 825}, {1415, 1410, 828}, {1416, 822, 831},
};

// Conditions of a layout row. Group counts as a bit mask (bit G).
constexpr unsigned kAnyGroups = 0x1FE;  // 1 to 8

enum class Oil { Any, ColourOne, ColourNotOne };

// Both colour ranges include their last colour. The plain range goes to the rows of the colours'
// own numbers, the white range through the white-row placement. plainN and whiteN are last group
// indexes, not counts.
struct LayoutRow {
    int colorNo;
    int whiteColorNo;  // -1: any
    unsigned groups;
    Oil oil;
    int plainFirst, plainLast, plainN;  // n = -1: GroupNo - 1
    int whiteFirst, whiteLast, whiteN;  // whiteFirst = -1: no white-row colours
};

// Both are -1 but belong to different fields: kGm1 to plainN and whiteN, kNone to whiteFirst.
constexpr int kGm1 = -1;
constexpr int kNone = -1;

// The set page's table.
constexpr LayoutRow kSetPageLayout[] = {
    {4, -1, G(1) | G(2) | G(4) | G(6) | G(8), Oil::Any, 0, 3, kGm1, kNone, 0, 0},
    {5, -1, G(1) | G(2) | G(4), Oil::Any, 0, 3, kGm1, 4, 4, kGm1},
    {6, 0, G(1) | G(2) | G(4) | G(6), Oil::Any, 0, 5, kGm1, kNone, 0, 0},
    {6, 2, G(1) | G(2), Oil::Any, 0, 3, kGm1, 4, 5, kGm1},
    {6, 2, G(4) | G(6), Oil::ColourOne, 0, 5, kGm1, kNone, 0, 0},
    {6, 2, G(4) | G(6), Oil::ColourNotOne, 0, 3, kGm1, 4, 5, kGm1},
    {7, -1, G(1) | G(2) | G(4), Oil::Any, 0, 5, kGm1, 6, 6, kGm1},
    {8, 4, G(1) | G(2), Oil::Any, 0, 3, kGm1, 4, 7, kGm1},
    {8, 4, G(4) | G(6), Oil::Any, 0, 3, kGm1, 4, 7, 1},
    {8, 2, G(1) | G(2) | G(4), Oil::Any, 0, 5, kGm1, 6, 7, kGm1},
    {10, -1, G(1) | G(2), Oil::Any, 0, 5, kGm1, 6, 9, kGm1},
    {10, -1, G(4), Oil::Any, 0, 5, 3, 6, 9, 1},
    {12, -1, G(1), Oil::Any, 0, 3, 0, kNone, 0, 0},
    {12, -1, G(2), Oil::Any, 0, 3, 1, 4, 11, 1},
    {12, -1, G(4), Oil::Any, 0, 5, 3, 6, 9, 1},
};

bool Matches(const LayoutRow& row, const HeadLayout& l) {
    if (row.colorNo != l.ColorNo) return false;
    if (row.whiteColorNo >= 0 && row.whiteColorNo != l.WhiteColorNo) return false;
    // The range test comes before G, since a shift by a negative or too large count is undefined.
    // A count within the range can still be refused: 3 is in no row's mask.
    if (l.GroupNo < 1 || l.GroupNo > 8 || (row.groups & G(l.GroupNo)) == 0) return false;
    if (row.oil == Oil::ColourOne && l.OilColorNo != 1) return false;
    if (row.oil == Oil::ColourNotOne && l.OilColorNo == 1) return false;
    return true;
}

template <std::size_t N>
std::vector<Placement> LayoutOf(const LayoutRow (&table)[N], const HeadLayout& l) {
    std::vector<Placement> placements;
    // Only the first matching row counts, so an added row that overlaps another must stand before
    // it to take effect. Without a match the list stays empty.
    for (const LayoutRow& row : table) {
        if (!Matches(row, l)) continue;
        // With GroupNo 4, kGm1 gives last group 3, while a fixed 1 keeps the colours to groups 0
        // and 1 whatever the group count.
        const int plainN = row.plainN == kGm1 ? l.GroupNo - 1 : row.plainN;
        for (int c = row.plainFirst; c <= row.plainLast; ++c) placements.push_back({c, plainN, false});
        if (row.whiteFirst != kNone) {
            const int whiteN = row.whiteN == kGm1 ? l.GroupNo - 1 : row.whiteN;
            for (int c = row.whiteFirst; c <= row.whiteLast; ++c)
                placements.push_back({c, whiteN, true});
        }
        break;
    }
    return placements;
}

// Block width of the white-like colours along row W.
int WhiteBlock(const HeadLayout& l) {
    // Each white-like colour starts this many columns after the one before it. With 4, two colours
    // fill the eight columns; a third would start at column 8, which PlacementCells drops.
    if (l.GroupNo == 1) return 1;
    if (l.GroupNo == 4 && (l.WhiteHeadVerPos == 0 || l.WhiteHeadNoDummy == 1)) return 4;
    return 2;
}

}  // namespace

const char* RowLabel(int row) { return row >= 0 && row < kGridRows ? kRowLabels[row] : ""; }

int CellIndex(int row, int column) {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return -1;
    return row * kGridColumns + column;
}

// Not range checked: the -1 that CellIndex can return must be sorted out before the call.
const GridCellIds& CellIds(int cell) { return kCellIds[cell]; }

RowLabelIds SetPageRowLabelIds() { return {1555, 1554, 1556}; }
RowLabelIds CurrentPageRowLabelIds() { return {1557, 1558, 1559}; }

// The result is a copy and does not follow later changes in the store.
HeadLayout HeadLayout::FromStore(const CGlobalParam& p) {
    HeadLayout l;
    l.ColorNo = p.ColorNo;
    l.GroupNo = p.GroupNo;
    l.WhiteColorNo = p.WhiteColorNo;
    l.OilColorNo = p.OilColorNo;
    l.IfHasOil = p.IfHasOil;
    l.PrintHeadRowCWCMode = p.PrintHeadRowCWCMode;
    l.PrintHeadRowWCVMode = p.PrintHeadRowWCVMode;
    l.WhiteHeadVerPos = p.WhiteHeadVerPos;
    l.WhiteHeadNoDummy = p.WhiteHeadNoDummy;
    return l;
}

std::vector<PlacedCell> PlacementCells(const HeadLayout& l, const Placement& p) {
    std::vector<PlacedCell> cells;
    auto add = [&cells](int group, int row, int column) {
        const int cell = CellIndex(row, column);
        if (cell >= 0) cells.push_back({group, cell});
    };
    if (!p.whiteRow) {
        for (int g = 0; g <= p.lastGroup; ++g) add(g, p.colour, g);
        return cells;
    }
    // Position among the white-like colours: with 8 colours of which 4 are white-like, colour 5
    // gives 5 - (8 - 4) = 1.
    const int d = p.colour - (l.ColorNo - l.WhiteColorNo);
    if (d < 0) return cells;
    const int c = l.GroupNo == 1 ? 1 : 2;
    // The eight white-like colours share rows Lc and Lm, four to a row. With two groups, colour 9
    // has d = 9 - 4 = 5 and fills columns 2 and 3 of Lm.
    if (l.PrintHeadRowWCVMode == 1 && l.ColorNo == 12 && l.WhiteColorNo == 8) {
        for (int g = 0; g <= p.lastGroup; ++g) {
            if (d < 4)
                add(g, kRowLc, d * c + g);
            else
                add(g, kRowLm, (d - 4) * c + g);
        }
    } else if (l.PrintHeadRowCWCMode == 1) {
        // Groups start at 2 while columns still count from the block's start: d 1, c 2 and
        // lastGroup 1 put groups 2 and 3 into columns 2 and 3. The shifted group is the one
        // recorded, because PlacedHeadCells looks the head up by it.
        for (int g = 2; g <= p.lastGroup + 2; ++g) add(g, kRowW, d * c + (g - 2));
    } else {
        const int b = WhiteBlock(l);
        for (int g = 0; g <= p.lastGroup; ++g) add(g, kRowW, d * b + g);
    }
    return cells;
}

std::vector<Placement> SetPageLayout(const HeadLayout& l) { return LayoutOf(kSetPageLayout, l); }

std::map<int, int> PlacedHeadCells(CGlobalParam& param, const HeadLayout& layout,
                                   const std::vector<Placement>& placements) {
    std::map<int, int> cells;
    for (const Placement& p : placements) {
        for (const PlacedCell& c : PlacementCells(layout, p)) {
            const int h = param.FindHeadIndex(p.colour, c.group);
            // emplace keeps the first cell if a head comes up twice, so the order of the
            // placements decides.
            if (h >= 0) cells.emplace(h, c.cell);
        }
    }
    return cells;
}

// The second case is the same condition as the Lc and Lm branch of PlacementCells; the two have to
// change together.
bool RowsRelabelled(const HeadLayout& l) {
    return (l.ColorNo == 6 && l.WhiteColorNo == 2 && l.OilColorNo == 1) ||
           (l.PrintHeadRowWCVMode == 1 && l.ColorNo == 12 && l.WhiteColorNo == 8);
}

bool IsPairHeadType(const std::string& m) { return HeadVoltageCodec::PairHeadType(m); }

int HeadChannel(const CGlobalParam& param, int head) {
    // Accepts a negative head, so the result of FindHeadIndex can be passed straight in. The size
    // is cast to int to keep the comparison signed.
    if (head < 0 || head >= static_cast<int>(param.VoltBit.size())) return -1;
    const int channel = param.VoltBit[static_cast<std::size_t>(head)];
    return channel < 0 ? -1 : channel;
}

}  // namespace headwave
