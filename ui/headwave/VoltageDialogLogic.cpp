#include "ui/headwave/VoltageDialogLogic.h"

#include <map>
#include <vector>

#include "config/CGlobalParam.h"
#include "ui/headwave/VoltageCellRules.h"
#include "ui/headwave/VoltageSetLogic.h"

namespace headwave {

namespace {

// Columns of a span: a fixed first column, or G or 2 G (G = GroupNo); the
// span runs to column 7.
constexpr int kFromG = -1;
constexpr int kFrom2G = -2;

struct Span {
    int rowFirst;
    int rowLast;  // -1: no span
    int columnFirst;
};

struct DisabledRow {
    int colorNo;
    unsigned whiteColorNos;  // bit W; 0: any
    unsigned groups;
    Span spans[3];
};

constexpr unsigned W(int w) { return 1u << w; }
constexpr Span kNoSpan{0, -1, 0};

// The set page's cells without a head, by layout, in the table's order.
constexpr DisabledRow kDisabled[] = {
    {4, 0, G(1) | G(2) | G(4) | G(6), {{kRowK, kRowY, kFromG}, {kRowLc, kRowW, 0}, kNoSpan}},
    {4, 0, G(8), {{kRowLc, kRowW, 0}, kNoSpan, kNoSpan}},
    {5, 0, G(1) | G(2) | G(4),
     {{kRowK, kRowY, kFromG}, {kRowLc, kRowLm, 0}, {kRowW, kRowW, kFromG}}},
    {6, W(0), G(1) | G(2), {{kRowK, kRowLm, kFromG}, {kRowW, kRowW, 0}, kNoSpan}},
    {6, W(2), G(1) | G(2),
     {{kRowK, kRowY, kFromG}, {kRowLc, kRowLm, 0}, {kRowW, kRowW, kFrom2G}}},
    {6, W(0) | W(2), G(4), {{kRowK, kRowLm, 4}, {kRowW, kRowW, 0}, kNoSpan}},
    {6, W(0) | W(2), G(6), {{kRowK, kRowLm, 6}, {kRowW, kRowW, 0}, kNoSpan}},
    {7, 0, G(1) | G(2) | G(4), {{kRowK, kRowW, kFromG}, kNoSpan, kNoSpan}},
    {8, W(4), G(1), {{kRowK, kRowY, 1}, {kRowLc, kRowLm, 0}, {kRowW, kRowW, 1}}},
    {8, W(4), G(2) | G(4) | G(6), {{kRowK, kRowY, kFromG}, {kRowLc, kRowLm, 0}, kNoSpan}},
    {8, W(2), G(1) | G(2), {{kRowK, kRowLm, kFromG}, {kRowW, kRowW, kFrom2G}, kNoSpan}},
    {8, W(2), G(4), {{kRowK, kRowLm, 4}, kNoSpan, kNoSpan}},
    {10, 0, G(1), {{kRowK, kRowW, 1}, kNoSpan, kNoSpan}},
    {10, 0, G(2) | G(4), {{kRowK, kRowLm, kFromG}, kNoSpan, kNoSpan}},
    {12, 0, G(1), {{kRowK, kRowW, 1}, kNoSpan, kNoSpan}},
    {12, 0, G(2), {{kRowK, kRowY, 2}, {kRowW, kRowW, 0}, kNoSpan}},
    {12, 0, G(4), {{kRowK, kRowLm, 4}, kNoSpan, kNoSpan}},
};

}  // namespace

std::array<bool, kGridCells> UnusedCells(CGlobalParam& param) {
    std::array<bool, kGridCells> unused{};
    const int g = param.GroupNo;
    if (g < 1 || g > 8) return unused;
    for (const DisabledRow& r : kDisabled) {
        if (r.colorNo != param.ColorNo || (r.groups & G(g)) == 0) continue;
        if (r.whiteColorNos != 0 &&
            (param.WhiteColorNo < 0 || param.WhiteColorNo > 8 ||
             (r.whiteColorNos & W(param.WhiteColorNo)) == 0))
            continue;
        for (const Span& s : r.spans) {
            const int first = s.columnFirst == kFromG ? g : s.columnFirst == kFrom2G ? 2 * g
                                                                                      : s.columnFirst;
            for (int row = s.rowFirst; row <= s.rowLast; ++row)
                for (int column = first; column < kGridColumns; ++column)
                    unused[static_cast<std::size_t>(CellIndex(row, column))] = true;
        }
        // Six colours in six groups with oil: the oil heads that share a
        // merged partner have no voltage of their own.
        if (param.ColorNo == 6 && g == 6 && param.IfHasOil != 0) {
            for (int group = 0; group < 6; ++group) {
                const int h = param.FindHeadIndex(5, group);
                const std::size_t entry = 2 * static_cast<std::size_t>(h) + 1;
                if (h >= 0 && entry < param.MergeBit.size() && param.MergeBit[entry] == -1)
                    unused[static_cast<std::size_t>(CellIndex(kRowLm, group))] = true;
            }
        }
        break;
    }
    // A cell that holds a head's voltage can be edited, whatever the table
    // says, unless its heads sit on channels the board takes no voltage on
    // or whose voltage a later head's cell gives (the channel takes the
    // last head's value, so what is typed there would never reach it). A
    // head the model gives no channel keeps its cell: its voltage is still
    // stored.
    const std::map<int, int> cells = VoltageHeadCells(param);
    std::map<int, int> channelGiver;
    for (const auto& [head, cell] : cells) channelGiver[HeadChannel(param, head)] = head;
    std::array<bool, kGridCells> held{};
    std::array<bool, kGridCells> sent{};
    for (const auto& [head, cell] : cells) {
        const auto c = static_cast<std::size_t>(cell);
        const int channel = HeadChannel(param, head);
        held[c] = true;
        sent[c] = sent[c] || channel < 0 ||
                  (VoltageSetLogic::ChannelReachesBoard(param, channel) && channelGiver[channel] == head);
    }
    for (std::size_t c = 0; c < unused.size(); ++c)
        if (held[c]) unused[c] = !sent[c];
    return unused;
}

void StoreGridVoltages(CGlobalParam& param, const std::array<float, kGridCells>& cells,
                       int minVolts, int maxVolts) {
    const HeadLayout layout = HeadLayout::FromStore(param);
    const std::map<int, int> shown = VoltageHeadCells(param);
    const std::vector<int> previous = param.Voltage;
    const int heads = param.GroupNo * param.ColorNo;
    param.Voltage.clear();
    for (int i = 0; i < heads; ++i) {
        const int kept = i < static_cast<int>(previous.size()) ? previous[static_cast<std::size_t>(i)] : 0;
        HeadCell where;
        // A head is stored from the cell the set page shows it in.
        if (const auto it = shown.find(i); it != shown.end()) {
            where = {HeadCell::Cell, it->second};
        } else if (i < static_cast<int>(param.HeadArrayOrder.size())) {
            int colour = 0;
            int group = 0;
            CGlobalParam::ParseIntPair(param.HeadArrayOrder[static_cast<std::size_t>(i)], colour,
                                       group);
            where = StoredVoltageCell(layout, colour, group);
        }
        if (where.kind == HeadCell::None) {
            param.Voltage.push_back(kept);
            continue;
        }
        if (where.kind == HeadCell::Zero) {
            param.Voltage.push_back(0);
            continue;
        }
        double v = cells[static_cast<std::size_t>(where.cell)];
        if (v < minVolts)
            v = minVolts;
        else if (v > maxVolts)
            v = maxVolts;
        param.Voltage.push_back(static_cast<int>(v * 10 + 0.1));
    }
}

}  // namespace headwave
