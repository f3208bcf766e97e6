/*
 * Pins the tables that turn lamp choices into device codes and back, for the current boards and
 * the older ones. The functions are called directly with no board or dialog, mostly over tables of
 * inputs that include values just outside the valid range, to fix the fallback for each. Only the
 * idle timer touches shared state, the globals g_uvIdleLimit and g_uvIdleTicks.
 */
#include "ui/machine/UvLampCodes.h"

#include <gtest/gtest.h>

#include "device/LampModeCode.h"
#include "device/UvLampState.h"

namespace {

TEST(UvLampCodes, ShutterModeCodes) {
    struct Case {
        int mode;
        int interval;
        int code;
    };
    // Mode 5 carries its interval in the code as interval + 4, so 3 gives 7 and 10 gives 14. An
    // interval outside 1 to 10, or a mode outside 0 to 5, falls back to code 1.
    const Case cases[] = {
        {0, 1, 1}, {1, 1, 2}, {2, 1, 0}, {3, 1, 3},  {4, 1, 4},  {5, 3, 7},
        {5, 1, 5}, {5, 10, 14}, {5, 0, 1}, {5, 11, 1}, {6, 1, 1}, {-1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LampModeToDeviceCode(c.mode, c.interval), c.code)
            << "mode " << c.mode << " interval " << c.interval;
}

TEST(UvLampCodes, ModeCodesReadBack) {
    // Undoes the swapped codes 0 to 2 of the table above. Codes 5, 6 and 7 all come back as choice
    // 5, so the interval is lost on the way.
    const int expected[] = {2, 0, 1, 3, 4, 5, 5, 5};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(uv_lamp::ModeCodeToShutter(code), expected[code]) << code;
}

TEST(UvLampCodes, ScalesAndPercents) {
    EXPECT_EQ(uv_lamp::Scale(0).size(), 4u);
    EXPECT_EQ(uv_lamp::Scale(1).size(), 6u);
    EXPECT_EQ(uv_lamp::Scale(7).size(), 4u) << "any other version is three levels";
    EXPECT_EQ(uv_lamp::LevelPercent(1, 4), 85);
    EXPECT_EQ(uv_lamp::LevelPercent(0, 4), 0) << "outside the scale";
    EXPECT_EQ(uv_lamp::PercentToLevel(0, 60), 2);
    // 45 is no step of this scale, so it maps to level 0 and is then shown as OFF rather than as
    // the nearest level.
    EXPECT_EQ(uv_lamp::PercentToLevel(0, 45), 0);
    EXPECT_EQ(uv_lamp::LevelStatus(0, uv_lamp::PercentToLevel(0, 45)), "OFF");
    EXPECT_EQ(uv_lamp::LevelStatus(1, 3), "70% POWER");
    EXPECT_EQ(uv_lamp::PercentStatus(0), "OFF");
    EXPECT_EQ(uv_lamp::PercentStatus(75), "75%");
}

TEST(UvLampCodes, LampTypeCodes) {
    struct Case {
        int type, version, ctrl, code, legacy;
    };
    // Type 0 gives version + 1, or 0 for an unlisted version. Type 1 gives ctrl + 3 for ctrl 0 to
    // 3 and otherwise falls back to the type 0 rule, as 4 and 9 show. The legacy code is 0 for
    // type 1.
    const Case cases[] = {
        {0, 0, 0, 1, 1}, {0, 1, 0, 2, 2}, {0, 2, 0, 0, 0}, {1, 0, 0, 3, 0}, {1, 0, 1, 4, 0},
        {1, 0, 2, 5, 0}, {1, 1, 3, 6, 0}, {1, 0, 4, 1, 0}, {1, 1, 9, 2, 0}, {-1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uv_lamp::LampTypeCode(c.type, c.version, c.ctrl), c.code)
            << c.type << " " << c.version << " " << c.ctrl;
        EXPECT_EQ(uv_lamp::LegacyLampTypeCode(c.type, c.version), c.legacy);
    }
}

TEST(UvLampCodes, LegacyLevelFlagsBothScales) {
    // On three levels each step adds one bit: the left lamp fills bits 0, 2 and 4, the right lamp
    // bits 1, 3 and 5. Left 2 is therefore 0x05 and right 2 is 0x0A; shutter 1 and 2 add 0x40 and
    // 0x80.
    EXPECT_EQ(uv_lamp::LegacyLevelFlags(3, 3, 0, false), 0x3F);
    EXPECT_EQ(uv_lamp::LegacyLevelFlags(2, 1, 1, false), 0x05 | 0x02 | 0x40);
    EXPECT_EQ(uv_lamp::LegacyLevelFlags(0, 2, 2, false), 0x0A | 0x80);
    EXPECT_EQ(uv_lamp::LegacyLevelFlags(1, 0, 3, false), 0x01) << "shutter 3 sets no bit";
    // On five levels the levels are plain numbers of three bits each: 5 + 4 x 8 + 64 = 101.
    EXPECT_EQ(uv_lamp::LegacyLevelFlags(5, 4, 1, true), 5 | 4 * 8 | 0x40);
}

TEST(UvLampCodes, LegacyStatusDecoded) {
    const auto three = uv_lamp::DecodeLegacyStatus(0x3F, false);
    EXPECT_EQ(three.left, 3);
    EXPECT_EQ(three.right, 3);
    EXPECT_EQ(three.shutter, 0);
    // The same byte means something else on five levels: both three-bit fields hold 7, beyond the
    // top level 5.
    const auto five = uv_lamp::DecodeLegacyStatus(0x3F, true);
    EXPECT_EQ(five.left, 0) << "7 reads as 0";
    EXPECT_EQ(five.right, 0);
    const auto mixed = uv_lamp::DecodeLegacyStatus(0x80 | 0x05 | 0x02, false);
    EXPECT_EQ(mixed.left, 2);
    EXPECT_EQ(mixed.right, 1);
    EXPECT_EQ(mixed.shutter, 2);
    const auto fiveShutter = uv_lamp::DecodeLegacyStatus(0xC0 | 4 << 3 | 2, true);
    EXPECT_EQ(fiveShutter.left, 2);
    EXPECT_EQ(fiveShutter.right, 4);
    EXPECT_EQ(fiveShutter.shutter, 0) << "3 reads as 0 on five levels";
}

TEST(UvLampCodes, IdleChoiceArmsTheTimer) {
    const int seconds[] = {600, 1200, 1800, 2400, 3000, 3600};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(uv_lamp::IdleLimitSeconds(i), seconds[i]);
    EXPECT_EQ(uv_lamp::IdleLimitSeconds(6), 600);
    EXPECT_EQ(uv_lamp::IdleLimitSeconds(-1), 600);
    // A count other than 0, so that arming can be seen to restart it.
    g_uvIdleTicks = 17;
    uv_lamp::ArmIdleTimer(3);
    EXPECT_EQ(g_uvIdleLimit, 2400);
    EXPECT_EQ(g_uvIdleTicks, 0);
    // The limit is a global that outlives this test, so it goes back to 0.
    g_uvIdleLimit = 0;
}

TEST(UvLampCodes, ProtectTimeClamped) {
    EXPECT_EQ(uv_lamp::ClampProtectTime(200), 127);
    EXPECT_EQ(uv_lamp::ClampProtectTime(-5), 0);
    EXPECT_EQ(uv_lamp::ClampProtectTime(60), 60);
}

}  // namespace
