/*
 * Translates between the level indexes the dialogs use, the percents and texts shown for them, and
 * the codes and bits the lamp commands carry. Level index 0 means off in both scales, and lookups
 * answer input they do not know with a fixed default instead of failing. The legacy flag byte is
 * built and decoded from the same bit tables, so both directions must change together. Only
 * ArmIdleTimer writes shared state.
 */
#include "ui/machine/UvLampCodes.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "device/UvLampState.h"
#include "ui/machine/MachineFields.h"

namespace uv_lamp {

namespace {

// The position in the table is the level index. The same percent can have another index in the
// other scale: 100 is level 3 here and 5 in kFiveLevels, so an index is meaningful only with its
// own scale.
constexpr Level kThreeLevels[] = {
    {"OFF", 0, "OFF"},
    {"40%", 40, "40% POWER"},
    {"60%", 60, "60% POWER"},
    {"100%", 100, "100% POWER"},
};

constexpr Level kFiveLevels[] = {
    {"OFF", 0, "OFF"},
    {"50%", 50, "50% POWER"},
    {"60%", 60, "60% POWER"},
    {"70%", 70, "70% POWER"},
    {"85%", 85, "85% POWER"},
    {"100%", 100, "100% POWER"},
};

// Mode codes read back and the shutter list index each stands for.
struct ModeRow {
    int code;
    int shutter;
};
constexpr ModeRow kModeCodes[] = {{0, 2}, {1, 0}, {2, 1}, {3, 3}, {4, 4}};

// LED lamp type codes by UVLedCtrlType 0..3.
constexpr int kLedTypeCodes[] = {3, 4, 5, 6};

// Three-level flag bits per level 1..3 of the left and right lamp.
constexpr int kLeftBits[] = {0, 0x01, 0x05, 0x15};
// Each value is the left one shifted up by one bit, so the two lamps interleave in bits 0 to 5 and
// can be combined with OR: level 2 on both is 0x05 | 0x0A = 0x0F.
constexpr int kRightBits[] = {0, 0x02, 0x0A, 0x2A};
constexpr int kShutterBits[] = {0, 0x40, 0x80};

// Same order as kIdleItems, since the list index selects the entry.
constexpr int kIdleSeconds[] = {600, 1200, 1800, 2400, 3000, 3600};

int TubeCode(int uvVersion) { return uvVersion == 0 ? 1 : uvVersion == 1 ? 2 : 0; }

// Needs an exact pattern: 0x11 has left bits set but matches no level and gives 0.
int ThreeLevelIndex(int masked, const int (&bits)[4]) {
    for (int i = 1; i < 4; ++i)
        if (bits[i] == masked) return i;
    return 0;
}

}  // namespace

bool IsFiveLevel(int uvVersion) { return uvVersion == 1; }

std::span<const Level> Scale(int uvVersion) {
    if (IsFiveLevel(uvVersion)) return kFiveLevels;
    return kThreeLevels;
}

int LevelPercent(int uvVersion, int index) {
    const auto scale = Scale(uvVersion);
    if (index < 0 || index >= static_cast<int>(scale.size())) return 0;
    return scale[static_cast<std::size_t>(index)].percent;
}

// A percent that lies between levels, such as 55, gives 0 and so reads as off.
int PercentToLevel(int uvVersion, int percent) {
    const auto scale = Scale(uvVersion);
    for (std::size_t i = 1; i < scale.size(); ++i)
        if (scale[i].percent == percent) return static_cast<int>(i);
    return 0;
}

std::string LevelStatus(int uvVersion, int index) {
    const auto scale = Scale(uvVersion);
    if (index < 0 || index >= static_cast<int>(scale.size())) return "OFF";
    return scale[static_cast<std::size_t>(index)].status;
}

std::string PercentStatus(int percent) {
    if (percent == 0) return "OFF";
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    return text;
}

int ModeCodeToShutter(int code) {
    for (const ModeRow& row : kModeCodes)
        if (row.code == code) return row.shutter;
    return kIntervalMode;
}

int AuxModeCode(int index) { return index >= 1 && index <= 3 ? index : 0; }

// An LED lamp with control type 2 gives 5; a control type outside 0..3 falls back to the tube code
// of uvVersion.
int LampTypeCode(int lampType, int uvVersion, int ledCtrlType) {
    if (lampType == 0) return TubeCode(uvVersion);
    if (lampType != 1) return 0;
    if (ledCtrlType >= 0 && ledCtrlType < static_cast<int>(std::size(kLedTypeCodes)))
        return kLedTypeCodes[ledCtrlType];
    return TubeCode(uvVersion);
}

int LegacyLampTypeCode(int lampType, int uvVersion) {
    return lampType == 0 ? TubeCode(uvVersion) : 0;
}

bool IsPercentDriven(int lampType, int ledCtrlType) {
    return lampType == 1 && ledCtrlType >= 1 && ledCtrlType <= 3;
}

// With five levels, left fills bits 0-2, right bits 3-5 and the shutter bits 6-7: left 3, right 5,
// shutter 1 is 3 + 40 + 64 = 0x6B. Choices out of range add no bits.
int LegacyLevelFlags(int left, int right, int shutter, bool fiveLevels) {
    int flags = shutter == 1 || shutter == 2 ? kShutterBits[shutter] : 0;
    if (fiveLevels) {
        if (left >= 1 && left <= 5) flags |= left;
        if (right >= 1 && right <= 5) flags |= right * 8;
        return flags;
    }
    if (left >= 1 && left <= 3) flags |= kLeftBits[left];
    if (right >= 1 && right <= 3) flags |= kRightBits[right];
    return flags;
}

// Reverses LegacyLevelFlags: 0x6B with five levels gives left 3, right 5, shutter 1. Top bits of 3
// become shutter 0 there, but stay 3 with three levels.
LegacyStatus DecodeLegacyStatus(int statusByte, bool fiveLevels) {
    const int b = statusByte & 0xFF;
    const int top = b >> 6;
    if (fiveLevels) {
        auto level = [](int v) { return v >= 6 ? 0 : v; };
        return {level(b & 7), level((b >> 3) & 7), top == 1 || top == 2 ? top : 0};
    }
    // A lamp counts as on only if its lowest bit is set. 0x87 gives left 0x05, level 2, right
    // 0x02, level 1, and shutter 2.
    const int left = (b & 0x01) ? ThreeLevelIndex(b & 0x15, kLeftBits) : 0;
    const int right = (b & 0x02) ? ThreeLevelIndex(b & 0x2A, kRightBits) : 0;
    return {left, right, top};
}

int IdleLimitSeconds(int choice) {
    if (choice < 0 || choice >= static_cast<int>(std::size(kIdleSeconds))) return kIdleSeconds[0];
    return kIdleSeconds[choice];
}

// The tick count restarts too, so time already counted does not shorten the new limit.
void ArmIdleTimer(int choice) {
    g_uvIdleLimit = IdleLimitSeconds(choice);
    g_uvIdleTicks = 0;
}

int ClampProtectTime(int seconds) { return std::clamp(seconds, 0, kProtectTimeMax); }

platform::qt::FieldBinder::Range ProtectTimeRange() {
    return machine_fields::KeyRange("UVTimeSet").And({0, kProtectTimeMax});
}

QString ProtectTimeUnit(platform::qt::FieldBinder::Range range) {
    return QStringLiteral("S (%1-%2)").arg(range.min).arg(range.max);
}

}  // namespace uv_lamp
