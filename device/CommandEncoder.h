#pragma once

// Turns a command code and its five integers into the board frames of the
// command table, with their targets, parameter packing and the repeats to
// the second output card and the second head unit. Nothing is sent here.

#include <array>
#include <optional>

#include "device/BoardSettings.h"
#include "device/FrameBatch.h"

using CommandParams = std::array<int, 5>;

enum class EncodeResult {
    Encoded,
    Unknown,  // no row for the code: nothing to send
    Refused,  // the row sends nothing for these parameters (result -1)
};

// Where a frame that carries a head index goes: heads 16 and up live on the
// second output card, or behind the second head unit on card 0.
// The whole numbers a parameter's field in a frame carries as they are.
struct ParamLimits {
    long long min;
    long long max;
};

struct HeadRoute {
    uint8_t target;
    uint8_t card;
    int head;
};

class CommandEncoder {
public:
    static EncodeResult Encode(const BoardSettings& settings, int code, const CommandParams& p,
                               FrameBatch& out);

    // What parameter `param` (1 to 5) of `code` carries in its frame, by the
    // width of the field it is written into; nothing when the parameter is
    // not written as a number of its own (unknown code, a constant, a
    // direction, a head voltage: see HeadVoltageCodec).
    static std::optional<ParamLimits> Limits(int code, int param);

    static HeadRoute RouteHead(const BoardSettings& settings, int head);

    // The frame to 0x30 on card 0, to 0x3A as well with two head units, and
    // the last of these once more to card 1 with two output cards.
    static void AddHeadBoards(const BoardSettings& settings, DeviceCommandFrame frame,
                              FrameBatch& out);
};
