#pragma once

// The UV lamps' level scales, choice lists and the codes the lamp commands
// carry, as the lamp dialogs, the main frame and layered printing share them.
// The shutter mode's device code is LampModeToDeviceCode (device/).

#include <QString>
#include <span>
#include <string>

#include "platform/qt/FieldBinder.h"

namespace uv_lamp {

// One level of a lamp's scale: list item, percent, status text.
struct Level {
    const char* item;
    int percent;
    const char* status;
};

// The scale of UVVersion: five levels for 1, three for any other value.
std::span<const Level> Scale(int uvVersion);
bool IsFiveLevel(int uvVersion);
// Percent of a level index; 0 outside the scale.
int LevelPercent(int uvVersion, int index);
// The index whose percent it is; 0 for any other percent.
int PercentToLevel(int uvVersion, int percent);
// Status text of a level index ("OFF" outside the scale).
std::string LevelStatus(int uvVersion, int index);
// A percent-driven lamp: "%d%%", "OFF" for 0.
std::string PercentStatus(int percent);

// The shutter (or LED) mode list, kept as the index in UvLightDoor.
inline constexpr const char* kShutterItems[] = {"半开", "全开", "全闭", "半开(前)",
                                                 "单向打印全开", "隔pass开"};
inline constexpr int kIntervalMode = 5;
// The list index a mode code read back from the board stands for (codes 5
// and above are the every-other-pass mode).
int ModeCodeToShutter(int code);

// The auxiliary lamp mode list, kept as the index in UvLightDoor2.
inline constexpr const char* kAuxItems[] = {"同向", "反向", "单开同向", "单开反向"};
// Its code in the auxiliary power command: the index for 1..3, else 0.
int AuxModeCode(int index);

// The lamp type lists: 0 general tube, 1 LED lamp.
inline constexpr const char* kLampTypeItems[] = {"通用灯管", "LED灯管"};
// The parameter of CMD_LAMP_MODE from the lamp type choice, UVVersion and
// UVLedCtrlType.
int LampTypeCode(int lampType, int uvVersion, int ledCtrlType);
// The lamp type of the older board's parameter block 2.
int LegacyLampTypeCode(int lampType, int uvVersion);
// True when LED lamps are driven by percent (UVLedCtrlType 1, 2 or 3).
bool IsPercentDriven(int lampType, int ledCtrlType);

// The level flags byte of the older board's CMD_LAMP_LEVEL.
int LegacyLevelFlags(int left, int right, int shutter, bool fiveLevels);
// The older board's lamp status byte, decoded.
struct LegacyStatus {
    int left;
    int right;
    int shutter;
};
LegacyStatus DecodeLegacyStatus(int statusByte, bool fiveLevels);

// The idle times "10min" ... "60min" and the limit in seconds of a choice
// (600 for anything outside the list).
inline constexpr const char* kIdleItems[] = {"10min", "20min", "30min",
                                              "40min", "50min", "60min"};
int IdleLimitSeconds(int choice);
// An apply with the idle auto-off box ticked arms the main frame's timer.
void ArmIdleTimer(int choice);

// The protection time as the board takes it: 0..127 seconds. A typed time
// is refused beyond it; a stored one (the store keeps up to 128) is clamped.
constexpr int kProtectTimeMax = 127;
int ClampProtectTime(int seconds);
// The protection time a field takes: the range the store keeps the key in,
// narrowed to what the board takes. Both lamp dialogs check the field with
// it and show it in the unit beside the field ("S (0-127)"), so that what
// the operator reads is what is refused.
platform::qt::FieldBinder::Range ProtectTimeRange();
QString ProtectTimeUnit(platform::qt::FieldBinder::Range range);

}  // namespace uv_lamp
