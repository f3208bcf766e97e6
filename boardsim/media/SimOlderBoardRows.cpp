#include "boardsim/media/SimOlderBoardRows.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"

namespace boardsim {

namespace {

// How the heads of a layout share the slots of a column.
enum class Slots {
    Same,         // a slot a nozzle, in nozzle order
    Quad,         // a slot a nozzle, each four nozzles in the order 2, 0, 3, 1
    PairSwapped,  // a slot a nozzle, each two nozzles swapped
    Spread,       // two slots a nozzle, odd nozzles before the even ones
    GroupSpread,  // Spread, moved by the head's group
    GroupSpreadTwoHeads,  // GroupSpread for the first two groups, Spread for the third
};

// The layouts of the older boards by colours and groups, in the order the
// board firmware tries them; per layout the slot rule of print version 1
// with 128 nozzles, of version 1 with other heads, of the later versions
// with 128 nozzles and with other heads.
struct LayoutSlots {
    int colours;
    int groups;
    Slots pv1Z128, pv1Other, z128, other;
};

constexpr LayoutSlots kLayouts[] = {
    {4, 2, Slots::Spread, Slots::Quad, Slots::Spread, Slots::Same},
    {6, 2, Slots::GroupSpread, Slots::Quad, Slots::GroupSpread, Slots::Quad},
    {4, 3, Slots::PairSwapped, Slots::PairSwapped, Slots::GroupSpreadTwoHeads, Slots::Same},
    {5, 2, Slots::GroupSpread, Slots::Quad, Slots::GroupSpread, Slots::Quad},
    {4, 1, Slots::Spread, Slots::Quad, Slots::Spread, Slots::Same},
    {6, 1, Slots::Spread, Slots::Quad, Slots::Spread, Slots::Same},
};

const LayoutSlots* LayoutOf(const CGlobalParam& p) {
    for (const LayoutSlots& l : kLayouts)
        if (l.colours == p.ColorNo && l.groups == p.GroupNo) return &l;
    return nullptr;
}

int SlotsOfNozzle(Slots rule) {
    return rule == Slots::Spread || rule == Slots::GroupSpread || rule == Slots::GroupSpreadTwoHeads
               ? 2
               : 1;
}

// The nozzle of head group `group` whose dots slot s carries, or -1.
int NozzleInSlot(Slots rule, int s, int group) {
    switch (rule) {
        case Slots::Same:
            return s;
        case Slots::Quad: {
            constexpr int kBack[4] = {2, -1, 1, -2};
            return s + kBack[s % 4];
        }
        case Slots::PairSwapped:
            return s ^ 1;
        case Slots::Spread:
        case Slots::GroupSpread:
        case Slots::GroupSpreadTwoHeads: {
            const int shift = rule == Slots::Spread ||
                                      (rule == Slots::GroupSpreadTwoHeads && group >= 2)
                                  ? 0
                                  : group;
            // Odd slots carry even nozzles, even slots odd ones.
            const int k = (s % 2 != 0 ? (s - 1) / 2 : (s + 2) / 2) - shift;
            return (k % 2 == 0) == (s % 2 != 0) ? k : -1;
        }
    }
    return -1;
}

template <typename T>
T Entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : T{};
}

Slots RuleOf(const LayoutSlots& layout, const CGlobalParam& p) {
    const bool z128 = p.HeadHoleNo == 128;
    return p.PrintVer == 1 ? (z128 ? layout.pv1Z128 : layout.pv1Other) : (z128 ? layout.z128 : layout.other);
}

}  // namespace

int SimOlderBoardRows::SlotsPerNozzle(const CGlobalParam& p) {
    const LayoutSlots* layout = LayoutOf(p);
    // Heads that share a slot by twos lay half their nozzles' slots.
    if (layout == nullptr || Entry(p.MergeBit, 0) != -1) return 1;
    return SlotsOfNozzle(RuleOf(*layout, p));
}

SimOlderBoardRows::SimOlderBoardRows(const CDataTransfer& object)
    : m_forward(object.m_nDirection == 1) {
    for (int g = 0; g < object.m_nGroups; ++g) AddHead(object, g);
}

void SimOlderBoardRows::AddHead(const CDataTransfer& object, int group) {
    CGlobalParam& p = *object.m_pParam;
    const int h = p.FindHeadIndex(object.m_nChannel, group);
    if (h < 0 || Entry(p.IsPrinted, h) == 0) return;
    const LayoutSlots* layout = LayoutOf(p);
    if (layout == nullptr) return;
    const HeadRowRecord& record = object.m_pHeads[static_cast<std::size_t>(group)];
    const int Z = p.HeadHoleNo;
    if (Z <= 0) return;
    const auto rowOf = [&](int k) {
        return k >= 0 && k < Z && k < static_cast<int>(record.m_pNozzleRow.size())
                   ? record.m_pNozzleRow[static_cast<std::size_t>(k)]
                   : -1;
    };
    Head head;
    head.group = group;
    head.ownBit = record.m_wOwnBit;
    head.first = record.m_nCurFwdFirst;
    head.last = record.m_nCurRevLast;
    const bool whitePrint = p.IfPrintWhite == 1 && p.ColorNo == 5 && p.GroupNo == 2;
    if (Entry(p.MergeBit, 0) != -1) {
        // Two nozzles a slot: the own bit the even one, the second bit the odd.
        if (whitePrint) return;
        head.pairBit = record.m_wMergeBit;
        head.stride = static_cast<std::size_t>(Z / 2);
        for (int s = 0; s < Z / 2; ++s) {
            const int j = p.PrintVer == 1 ? s ^ 1 : s;
            head.nozzleOfSlot.push_back(2 * j);
            head.rowOfSlot.push_back(rowOf(2 * j));
            head.pairRowOfSlot.push_back(rowOf(2 * j + 1));
        }
        m_heads.push_back(std::move(head));
        return;
    }
    const Slots rule = RuleOf(*layout, p);
    // The white head printed upside down takes the rows of the nozzles in
    // reverse and runs its columns from the far end.
    head.flipped = whitePrint && JobWhiteChoice::Style(*object.m_pJob) == 1;
    if (whitePrint && JobWhiteChoice::Style(*object.m_pJob) != 0 && !head.flipped) return;
    head.stride = static_cast<std::size_t>(SlotsOfNozzle(rule)) * static_cast<std::size_t>(Z);
    for (std::size_t s = 0; s < head.stride; ++s) {
        const int k = NozzleInSlot(rule, static_cast<int>(s), group);
        const int nozzle = k >= 0 && k < Z ? k : -1;
        head.nozzleOfSlot.push_back(nozzle);
        head.rowOfSlot.push_back(nozzle < 0 ? -1 : rowOf(head.flipped ? Z - 1 - nozzle : nozzle));
    }
    m_heads.push_back(std::move(head));
}

std::vector<PrintedHeadBit> SimOlderBoardRows::Trace(const uint8_t* words, std::size_t bytes) const {
    std::vector<PrintedHeadBit> bits;
    const std::size_t units = bytes / 2;
    const auto word = [&](std::size_t at) {
        return static_cast<uint16_t>(words[2 * at] | words[2 * at + 1] << 8);
    };
    for (const Head& head : m_heads) {
        if (head.stride == 0) continue;
        const std::size_t columns = units / head.stride;
        for (std::size_t l = 0; l < columns; ++l) {
            const int index = static_cast<int>(head.flipped ? columns - 1 - l : l);
            const int column = m_forward ? head.first + index : head.last - index;
            for (std::size_t s = 0; s < head.stride; ++s) {
                const std::size_t at = s + l * head.stride;
                const uint16_t w = word(at);
                if (w == 0) continue;
                const auto add = [&](uint16_t bit, int row, int nozzle) {
                    if (bit == 0 || (w & bit) == 0 || row < 0) return;
                    PrintedHeadBit b;
                    b.position = static_cast<int>(at);
                    b.bit = __builtin_ctz(bit);
                    b.group = head.group;
                    b.nozzle = nozzle;
                    b.row = row;
                    b.column = column;
                    bits.push_back(b);
                };
                add(head.ownBit, head.rowOfSlot[s], head.nozzleOfSlot[s]);
                if (!head.pairRowOfSlot.empty())
                    add(head.pairBit, head.pairRowOfSlot[s], head.nozzleOfSlot[s] + 1);
            }
        }
    }
    return bits;
}

}  // namespace boardsim
