#include "ui/headwave/VoltageSetLogic.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/HeadVoltageCodec.h"
#include "ui/headwave/VoltageCellRules.h"

namespace headwave {

namespace {

constexpr int kSetHeadVoltage = 3545;  // CMD_SET_HEAD_VOLTAGE
constexpr int kVoltageBlock = 3062;    // CMD_VOLTAGE_BLOCK
constexpr int kChannels = 32;
constexpr int kUnlistedTenths = 150;

constexpr int kGm1 = -1;

struct SendArgsRow {
    int colorNo;
    int whiteColorNo;  // -1: any
    unsigned groups;
    int oil;  // -1 any, 1: OilColorNo 1, 0: OilColorNo not 1
    int L, n, a, m;  // n, m = -1: GroupNo - 1
};

constexpr unsigned kAllCounts = G(1) | G(2) | G(4) | G(6) | G(8);

// The arguments of "设置" by layout, in the table's order.
constexpr SendArgsRow kSendArgs[] = {
    {4, -1, kAllCounts, -1, 3, kGm1, 0, 0},
    {5, -1, G(1), -1, 4, 0, 1, 0},
    {5, -1, G(2) | G(4) | G(6) | G(8), -1, 4, kGm1, 1, 1},
    {6, 0, kAllCounts, -1, 5, kGm1, 0, 0},
    {6, 2, G(1), -1, 5, 0, 2, 0},
    {6, 2, G(2), -1, 5, 1, 2, 1},
    {6, 2, G(4) | G(6), 1, 5, kGm1, 0, 0},
    {6, 2, G(4) | G(6), 0, 5, kGm1, 2, 1},
    {6, 2, G(8), -1, 5, 7, 2, 1},
    {7, -1, kAllCounts, -1, 6, kGm1, 1, kGm1},
    {8, 4, G(1), -1, 7, 0, 4, 0},
    {8, 4, G(2) | G(4) | G(6) | G(8), -1, 7, kGm1, 4, 1},
    {8, 2, G(1), -1, 7, 0, 2, 0},
    {8, 2, G(2), -1, 7, 1, 2, 1},
    {8, 2, G(4), -1, 7, 3, 2, 3},
    {8, 2, G(6) | G(8), -1, 7, kGm1, 2, 1},
    {10, 4, G(1), -1, 9, 0, 4, 0},
    {10, 4, G(2) | G(4) | G(6) | G(8), -1, 9, kGm1, 4, 1},
    {10, 2, G(1), -1, 7, 0, 4, 0},
    {10, 2, G(2), -1, 7, 1, 2, 1},
    {10, 2, G(4) | G(6) | G(8), -1, 7, kGm1, 4, 1},
};


// The board's value of a cell: the older board takes 10 x volts as the
// single-precision product truncated; the V3 boards add 0.1 first, so that
// a value just below a tenth (21.3 held as 21.2999...) keeps its tenth.
int Tenths(float volts, bool v3Board) {
    // A value no byte holds stays one (the send refuses it) without leaving
    // the int's range.
    constexpr float kLimit = 1e6f;
    if (!(volts > -kLimit && volts < kLimit)) return volts > 0 ? 10 * static_cast<int>(kLimit) : 0;
    const float product = volts * 10.0f;
    return v3Board ? static_cast<int>(static_cast<double>(product) + 0.1)
                   : static_cast<int>(product);
}

// The voltages the board's frame carries for the model's head type: the
// older board's block a byte of tenths, the V3 boards' commands the head
// type's window.
VoltageWindow FrameWindow(const CGlobalParam& param) {
    const HeadKind head =
        IsV3Board(param.OutputInterface) ? HeadKindOf(param.HeadManufacturer) : HeadKind::Other;
    return HeadVoltageCodec::Window(head, param.MinJetVoltageVal, param.MaxJetVoltageVal);
}

}  // namespace

VoltageWindow VoltageSetLogic::AcceptedTenths(const CGlobalParam& param) {
    const VoltageWindow frame = FrameWindow(param);
    return {std::max(frame.low, param.MinJetVoltageVal * 10),
            std::min(frame.high, param.MaxJetVoltageVal * 10)};
}

bool VoltageSetLogic::ChannelReachesBoard(const CGlobalParam& param, int channel) {
    if (channel < 0 || channel >= kChannels) return false;
    return !IsV3Board(param.OutputInterface) ||
           HeadVoltageCodec::ChannelHasFrame(HeadKindOf(param.HeadManufacturer), channel);
}

void VoltageSetLogic::Fill(CGlobalParam& param) {
    // The range holds even for a layout that places nothing, so that the
    // edit and spin rules always have one.
    minVolts = static_cast<float>(param.MinJetVoltageVal);
    maxVolts = static_cast<float>(param.MaxJetVoltageVal);
    const HeadLayout layout = HeadLayout::FromStore(param);
    for (const Placement& p : SetPageLayout(layout)) FillVoltageRow(param, layout, p);
    // Each head shows where the dialog stores it from, which is where the
    // layout places it unless the store's table says otherwise.
    const std::map<int, int> cells = VoltageHeadCells(param);
    for (const auto& [head, cell] : cells) {
        const auto c = static_cast<std::size_t>(cell);
        spinMin[c] = param.MinJetVoltageVal * 10;
        spinMax[c] = param.MaxJetVoltageVal * 10;
        spinPos[c] = (param.MinJetVoltageVal + param.MaxJetVoltageVal) * 10 / 2;
        values[c] = static_cast<float>(StoredTenths(param, head)) / 10.0f;
    }
    // A placed cell that holds no head's voltage shows nothing to edit.
    for (const Placement& p : SetPageLayout(layout)) {
        for (const PlacedCell& pc : PlacementCells(layout, p)) {
            const int h = param.FindHeadIndex(p.colour, pc.group);
            const auto it = cells.find(h);
            if (h >= 0 && (it == cells.end() || it->second != pc.cell)) {
                bool held = false;
                for (const auto& [head, cell] : cells) held |= cell == pc.cell;
                if (!held) values[static_cast<std::size_t>(pc.cell)] = 0.0f;
            }
        }
    }
}

int VoltageSetLogic::StoredTenths(CGlobalParam& param, int h) {
    const int mid = (param.MinJetVoltageVal + param.MaxJetVoltageVal) * 10 / 2;
    if (h >= param.ColorNo * param.GroupNo || h >= static_cast<int>(param.Voltage.size()))
        return kUnlistedTenths;
    const int v = param.Voltage[static_cast<std::size_t>(h)];
    return v == 0 ? mid : v;
}

void VoltageSetLogic::FillVoltageRow(CGlobalParam& param, const HeadLayout& layout,
                                     const Placement& placement) {
    minVolts = static_cast<float>(param.MinJetVoltageVal);
    maxVolts = static_cast<float>(param.MaxJetVoltageVal);
    const int mid = (param.MinJetVoltageVal + param.MaxJetVoltageVal) * 10 / 2;
    for (const PlacedCell& pc : PlacementCells(layout, placement)) {
        spinMin[pc.cell] = param.MinJetVoltageVal * 10;
        spinMax[pc.cell] = param.MaxJetVoltageVal * 10;
        spinPos[pc.cell] = mid;
        const int h = param.FindHeadIndex(placement.colour, pc.group);
        values[pc.cell] = h >= 0 ? static_cast<float>(StoredTenths(param, h)) / 10.0f
                                 : static_cast<float>(param.MinJetVoltageVal +
                                                      param.MaxJetVoltageVal) /
                                       2.0f;
    }
}

void VoltageSetLogic::OnSpinDelta(int cell, int delta) {
    if (cell < 0 || cell >= kGridCells) return;
    SetCell(cell, values[cell] + delta * 0.1);
}

void VoltageSetLogic::SetCell(int cell, double v) {
    if (v < minVolts)
        v = minVolts;
    else if (v > maxVolts)
        v = maxVolts;
    values[cell] = static_cast<float>(v);
    spinPos[cell] = static_cast<int>(v) * 10;
}

std::optional<VoltageSetLogic::SendArgs> VoltageSetLogic::SendArgsFor(const HeadLayout& l) {
    if (l.GroupNo < 1 || l.GroupNo > 8) return std::nullopt;
    for (const SendArgsRow& r : kSendArgs) {
        if (r.colorNo != l.ColorNo || (r.groups & G(l.GroupNo)) == 0) continue;
        if (r.whiteColorNo >= 0 && r.whiteColorNo != l.WhiteColorNo) continue;
        if (r.oil == 1 && l.OilColorNo != 1) continue;
        if (r.oil == 0 && l.OilColorNo == 1) continue;
        return SendArgs{r.L, r.n == kGm1 ? l.GroupNo - 1 : r.n, r.a,
                        r.m == kGm1 ? l.GroupNo - 1 : r.m};
    }
    return std::nullopt;
}

std::array<int, 32> VoltageSetLogic::ChannelValues(CGlobalParam& param, const SendArgs* args,
                                                   bool v3Board) const {
    std::array<int, kChannels> channel{};
    // A head shown on the page goes with the value of its cell there.
    const std::map<int, int> shown = VoltageHeadCells(param);
    for (const auto& [head, cell] : shown) {
        const int ch = HeadChannel(param, head);
        if (ChannelReachesBoard(param, ch)) channel[static_cast<std::size_t>(ch)] = Tenths(values[cell], v3Board);
    }
    if (args == nullptr) return channel;
    // A cell outside the grid, or a head without a channel 0-31, is skipped.
    auto put = [&](int colour, int group, int row, int column) {
        const int cell = CellIndex(row, column);
        if (cell < 0) return;
        const int head = param.FindHeadIndex(colour, group);
        if (shown.count(head) != 0) return;
        const int ch = HeadChannel(param, head);
        if (!ChannelReachesBoard(param, ch)) return;
        channel[static_cast<std::size_t>(ch)] = Tenths(values[cell], v3Board);
    };
    const int lastPlain = args->L - args->a;
    for (int c = 0; c <= lastPlain; ++c)
        for (int g = 0; g <= args->n; ++g) put(c, g, c, g);
    if (args->a == 0) return channel;

    int d = 2;
    if (v3Board) {
        d = param.GroupNo == 1 ? 1 : 2;
        if (param.GroupNo == 4 && (param.WhiteHeadVerPos == 0 || param.WhiteHeadNoDummy == 1))
            d = 4;
    }
    const bool cwc = v3Board && param.PrintHeadRowCWCMode == 1;
    for (int c = lastPlain + 1, j = 0; c <= args->L; ++c, ++j) {
        if (cwc) {
            for (int g = 2; g <= args->m + 2; ++g) put(c, g, kRowW, j * d + (g - 2));
        } else {
            for (int g = 0; g <= args->m; ++g) put(c, g, kRowW, j * d + g);
        }
    }
    return channel;
}

std::string VoltageSetLogic::OnSetVoltages(CGlobalParam& param,
                                           CVornDeviceInterface* device) const {
    if (device == nullptr) return {};
    const auto args = SendArgsFor(HeadLayout::FromStore(param));
    const bool v3 = IsV3Board(param.OutputInterface);
    const std::array<int, kChannels> channel = ChannelValues(param, args ? &*args : nullptr, v3);
    // The board takes each value as one byte, which carries the head type's
    // window of voltages: one outside it would arrive as another voltage, so
    // nothing at all goes out. (A 0 is a channel without a head.)
    const VoltageWindow window = FrameWindow(param);
    for (int i = 0; i < kChannels; ++i) {
        if (channel[i] != 0 && !window.Holds(channel[i]))
            return QCoreApplication::translate("VoltageSetLogic",
                                               "通道 %2 的电压 %1V 超出范围 %3-%4V，未发送！")
                .arg(channel[i] / 10.0, 0, 'f', 1)
                .arg(i)
                .arg(window.low / 10.0)
                .arg(window.high / 10.0)
                .toStdString();
    }
    if (!v3) {
        uint8_t block[kChannels] = {};
        for (int i = 0; i < kChannels; ++i) block[i] = static_cast<uint8_t>(channel[i]);
        device->SendDataCommand(kVoltageBlock, block, kChannels);
        return {};
    }
    if (IsPairHeadType(param.HeadManufacturer)) {
        for (int i = 0; i < kChannels / 2; ++i)
            if (channel[2 * i] != 0)
                device->SendCommand(kSetHeadVoltage, i, channel[2 * i], channel[2 * i + 1], -1, 0);
    } else {
        for (int i = 0; i < kChannels; ++i)
            if (channel[i] != 0) device->SendCommand(kSetHeadVoltage, i, channel[i], -1, -1, 0);
    }
    return {};
}

}  // namespace headwave
