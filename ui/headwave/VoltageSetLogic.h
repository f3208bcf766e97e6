#pragma once

// The voltage set page without its widgets: the 56 cell values in volts, the
// spin positions and ranges, the fill from the store, the edit and spin
// rules, and what the "设置" button sends to the board.

#include <array>
#include <optional>
#include <string>

#include "device/HeadVoltageCodec.h"
#include "ui/headwave/VoltageGrid.h"

class CGlobalParam;
class CVornDeviceInterface;

namespace headwave {

class VoltageSetLogic {
public:
    std::array<float, kGridCells> values{};
    std::array<int, kGridCells> spinMin{};
    std::array<int, kGridCells> spinMax{};
    std::array<int, kGridCells> spinPos{};
    float minVolts = 0;
    float maxVolts = 0;

    // Fills every placement of the layout from the store's Voltage list, then
    // shows each head in its cell of VoltageHeadCells.
    void Fill(CGlobalParam& param);
    void FillVoltageRow(CGlobalParam& param, const HeadLayout& layout, const Placement& placement);

    // The cell's spin was clicked (delta +1 up, -1 down): a 0.1 V step, kept
    // in the range, the cell's spin moved to its whole volts.
    void OnSpinDelta(int cell, int delta);

    // The arguments of the send: last colour, last plain group, number of
    // white-like colours, last white group.
    struct SendArgs {
        int L;
        int n;
        int a;
        int m;
    };
    static std::optional<SendArgs> SendArgsFor(const HeadLayout& layout);

    // Tenths of a volt per board channel 0-31, as the board type sends them:
    // the older board's block (no rounding) or the channel commands of the V3
    // boards (0.1 added). A head shown on the page goes with its cell there,
    // another by the send arguments (none: only the shown heads). Channels
    // without a head stay 0.
    std::array<int, 32> ChannelValues(CGlobalParam& param, const SendArgs* args,
                                      bool v3Board) const;

    // "设置": sends the cells to the board, the older board as one block,
    // the V3 boards by pair or channel. Nothing is sent, and the text
    // tells why, when a value does not fit the board's byte; empty otherwise.
    std::string OnSetVoltages(CGlobalParam& param, CVornDeviceInterface* device) const;

    // The voltages a typed cell may hold, in tenths: the model's range
    // (MinJetVoltageVal to MaxJetVoltageVal), within what the board's frame
    // carries for its head type, so that what is typed is what is stored
    // and sent.
    static VoltageWindow AcceptedTenths(const CGlobalParam& param);

    // Whether "设置" carries a voltage to the board on the channel: one of
    // 0-31 that the board's frame names (the older board's block names
    // every one; a Ricoh Gen5 head's even channel has none, its voltage being
    // its odd mate's). A cell can be edited only when it holds a head whose
    // channel this is.
    static bool ChannelReachesBoard(const CGlobalParam& param, int channel);

    // A head's stored voltage in tenths: 15.0 V beyond the store's list, the
    // middle of the range for a value never set.
    static int StoredTenths(CGlobalParam& param, int head);

private:
    void SetCell(int cell, double volts);
};

}  // namespace headwave
