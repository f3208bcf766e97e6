/*
 * Maps head pairs to voltage channels and turns stored voltages into the bytes that set them.
 * VoltBit decides both the pair's index and which of its two heads is the left one. Factor and the
 * two offsets come from the chosen ink type's row, or from the per-head list for type 0, and Block
 * applies them through Corrected. Reads past the end of a list give a fallback, and writes
 * lengthen the list.
 */
#include "ui/machine/KmHeadVoltages.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "config/CGlobalParam.h"

namespace {

template <typename T>
T At(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)]
               : fallback;
}

// A negative index is ignored; a gap opened by growing the list takes the fill value.
template <typename T>
void Put(std::vector<T>& list, int index, T value, T fill) {
    if (index < 0) return;
    if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1, fill);
    list[static_cast<std::size_t>(index)] = value;
}

}  // namespace

bool KmHeadVoltages::FourChannel() const { return m_param.HeadManufacturer == "KM1024a"; }

int KmHeadVoltages::PairCount() const {
    const CGlobalParam& p = m_param;
    int pairs = static_cast<int>(p.HeadArrayOrder.size()) / 2;
    // The white heads of this layout have no voltage pairs of their own.
    if ((p.ColorNo == 10 || p.ColorNo == 8) && p.WhiteColorNo == 4 && p.GroupNo == 4 &&
        p.WhiteHeadVerPos != 0)
        pairs -= 4;
    return pairs < 0 ? 0 : pairs;
}

// An odd VoltBit on the pair's even head swaps the columns: for pair 1, a 5 at entry 2 makes head
// 3 the left one. A missing entry keeps the even head on the left.
int KmHeadVoltages::LeftHead(int pair) const {
    const int vb = At(m_param.VoltBit, 2 * pair, -1);
    return vb >= 0 && vb % 2 == 1 ? 2 * pair + 1 : 2 * pair;
}

int KmHeadVoltages::RightHead(int pair) const {
    return LeftHead(pair) == 2 * pair ? 2 * pair + 1 : 2 * pair;
}

int KmHeadVoltages::VoltageIndex(int pair) const {
    // A missing entry counts as no channel.
    const int vb = At(m_param.VoltBit, 2 * pair, -1);
    // Two neighbouring bits share one index: 6 and 7 both give 3.
    return vb < 0 ? -1 : vb / 2;
}

// Ink types count from 1, so type 1 is row 0; type 0 and types beyond the list give null.
const std::vector<double>* KmHeadVoltages::InkRow(int inkType) const {
    if (inkType < 1 || static_cast<std::size_t>(inkType) > m_param.VCVForInkList.size()) return nullptr;
    return &m_param.VCVForInkList[static_cast<std::size_t>(inkType - 1)];
}

double KmHeadVoltages::Factor(int head, int inkType) const {
    if (inkType == 0) return At(m_param.VoltCorrectionValue, head, 1.0);
    const std::vector<double>* row = InkRow(inkType);
    if (!row) return 1.0;
    int colour = 0;
    int group = 0;
    CGlobalParam::ParseIntPair(At(m_param.HeadArrayOrder, head, std::string()), colour, group);
    return At(*row, colour, 1.0);
}

double KmHeadVoltages::OffsetVH2(int inkType) const {
    const std::vector<double>* row = InkRow(inkType);
    // A row holds one factor per colour, then the VH2 and VH1 offsets in volts. With ColorNo 4 it
    // needs 6 entries, and 0.5 at entry 4 becomes 5 tenths.
    if (!row || static_cast<int>(row->size()) < m_param.ColorNo + 2) return 0;
    return (*row)[static_cast<std::size_t>(m_param.ColorNo)] * 10;
}

double KmHeadVoltages::OffsetVH1(int inkType) const {
    const std::vector<double>* row = InkRow(inkType);
    if (!row || static_cast<int>(row->size()) < m_param.ColorNo + 2) return 0;
    return (*row)[static_cast<std::size_t>(m_param.ColorNo + 1)] * 10;
}

std::array<int, 3> KmHeadVoltages::Stored(int head) const {
    return {At(m_param.Voltage, head, 0), At(m_param.VoltageLowA, head, 0),
            At(m_param.VoltageLowB, head, 0)};
}

void KmHeadVoltages::Store(int head, const std::array<int, 3>& values) {
    Put(m_param.Voltage, head, values[0], 0);
    Put(m_param.VoltageLowA, head, values[1], 0);
    // With four channels the third value is not used, and VoltageLowB stays as it was.
    if (!FourChannel()) Put(m_param.VoltageLowB, head, values[2], 0);
}

void KmHeadVoltages::StoreFactor(int head, double factor) {
    Put(m_param.VoltCorrectionValue, head, factor, 1.0);
}

std::optional<int> KmHeadVoltages::Corrected(int tenths, double offset, double factor) {
    const double v = std::trunc((tenths + offset) * factor + 0.5);
    // The range is tested before the cast, and in negated form so that NaN is refused too. For
    // example, 180 tenths with offset 5 and factor 1.02 give 188.7, stored as 189.
    if (!(v >= 0 && v <= kMaxTenths)) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<std::vector<uint8_t>> KmHeadVoltages::Block(int pair, const Column& left,
                                                          const Column& right, int inkType) const {
    const int index = VoltageIndex(pair);
    std::vector<uint8_t> block{static_cast<uint8_t>(index < 0 ? 0 : index)};
    const int channels = FourChannel() ? 2 : 3;
    for (const Column* column : {&left, &right}) {
        for (int i = 0; i < channels; ++i) {
            const double offset = i == 0 ? OffsetVH2(inkType) : OffsetVH1(inkType);
            const auto v = Corrected(column->tenths[static_cast<std::size_t>(i)], offset, column->factor);
            if (!v) return std::nullopt;
            block.push_back(static_cast<uint8_t>(*v));
        }
    }
    return block;
}
