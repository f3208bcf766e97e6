#pragma once

// The board's command table: how each command code of the program becomes
// frames. One row per code (or per run of codes that differ only in an
// axis, a direction or an opcode step), in the order of the board's command
// reference, so that the two can be laid side by side. CommandEncoder reads
// it; nothing else does.

#include <array>
#include <cstdint>
#include <initializer_list>

// How one parameter byte (or group of bytes) of a frame is filled.
enum class ParamKind : uint8_t {
    None,
    Byte,       // b(p): low 8 bits of parameter arg
    W16,        // w16(p): low 16 bits, low byte first
    W32,        // w32(p): 32 bits, low byte first
    S24,        // s24(p): sign and magnitude in 24 bits
    Const,      // the byte arg
    CodeUp,     // arg + (code - first code of the row)
    CodeDown,   // arg - (code - first code of the row)
    YHandDir,   // arg when YMotorHandMoveDir is 1, else the other of 0 and 1
    UHandDir,   // the same with UMotorHandMoveDir
    YAutoDir,   // 1 when exactly one of IsReversePrint = 1 and YMotorAutoMoveDir = 2
                // holds; inverted when arg is 1
    SpeedOr,    // b(parameter arg), or the setting arg2 when that parameter is negative
    Setting,    // the low byte of the setting arg
    RasterW16,  // w16 of RasterRes
    HeadIndex,  // the head index of a head-routed frame
};

// Settings a parameter may name.
enum SettingId : uint8_t { kHandSpeedX, kHandSpeedY, kFastSpeedX };

struct ParamRule {
    ParamKind kind = ParamKind::None;
    int16_t arg = 0;
    int16_t arg2 = 0;
};

// Where a frame goes.
enum class Delivery : uint8_t {
    Card0,
    BothCards,   // card 0, then card 1 with two output cards
    HeadBoards,  // 0x30 on card 0; 0x3A on card 0 with two head units; the
                 // last of these once more to card 1 with two output cards
    HeadRouted,  // by the head index in parameter 1 (see CommandEncoder)
};

// Target taken from parameter 1 (b(p1)).
inline constexpr int16_t kTargetFromP1 = -1;

struct FrameRule {
    int16_t target = 0;  // 0: no frame
    uint16_t opcode = 0;
    uint8_t opcodeStep = 0;  // opcode + step x (code - first code of the row)
    Delivery delivery = Delivery::Card0;
    std::array<ParamRule, 6> params{};
};

// Rows whose frames depend on more than the parameters and a few settings.
enum class Special : uint8_t { None, Accessory, Flash, HeadVoltage, HeadVoltageQuery };

struct CommandRow {
    uint16_t first;
    uint16_t last;
    uint16_t stride;  // distance between the row's codes
    uint16_t alias;   // another code encoded as the first one; 0 none
    const char* name;
    Special special;
    std::array<FrameRule, 3> frames;

    bool Holds(int code) const {
        if (alias != 0 && code == alias) return true;
        return code >= first && code <= last && (code - first) % stride == 0;
    }
    // Code as the row's value rules see it (an alias reads as the first code).
    int Offset(int code) const { return code == alias ? 0 : code - first; }
};

// The row of a code, or null when the table holds none.
const CommandRow* FindCommandRow(int code);
