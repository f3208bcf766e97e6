#pragma once

// Control ids of the motion control page, as the machine's service documents
// name them.

#include <array>

namespace motion_page {

struct CompensationIds {
    const char* title;
    const char* firstLabel;
    const char* secondLabel;
    int first;
    int second;
    int pulse;
    int query;
    int set;
};

inline constexpr int kXLeft = 1076, kXRight = 1220, kXPulse = 1635, kXQuery = 1636, kXSet = 1125;
inline constexpr int kYFront = 1173, kYBehind = 1606, kYPulse = 838, kYQuery = 1639, kYSet = 1209;
inline constexpr int kBeamUp = 1608, kBeamDown = 1609, kBeamPulse = 1607, kBeamQuery = 1640,
                     kBeamSet = 1641;
inline constexpr int kCarriageUp = 1610, kCarriageDown = 1611, kCarriagePulse = 1592,
                     kCarriageQuery = 1642, kCarriageSet = 1643;
inline constexpr int kZLeft = 1612, kZRight = 1613, kZHeight = 1614, kZQuery = 1476, kZSet = 1644;
inline constexpr int kXSpeedFirst = 1615, kYSpeedFirst = 1631;
inline constexpr int kXSpeedQuery = 1637, kXSpeedSet = 1208, kYSpeedQuery = 1645, kYSpeedSet = 1646;
inline constexpr int kHandSpeedY = 1731, kHandSpeedX = 1732, kFastSpeedX = 1733;
inline constexpr int kCarriageDirection = 848, kYHandDirection = 1170, kYAutoDirection = 1337;
inline constexpr int kInkTest = 1746, kInkTestBlankPass = 1747, kInkTestStepLength = 1335;
inline constexpr int kBits = 1753, kStay = 1755, kMultiOrigin = 1803, kLedType = 1702;
inline constexpr int kRicohShift = 1916, kAlarmFeeding = 1921, kAlarmWaste = 1922;
inline constexpr int kAlarmDoor = 1970, kAlarmGrating = 1971, kFullCpu = 1939, kLackInk = 1975;
inline constexpr int kKyoWave = 1776, kRicohWave = 1777, kHardware = 1983;
inline constexpr int kMinHeightSet = 1990, kMinHeight = 1991;
inline constexpr int kSpeedGroup = 1;  // the speed tables' frame

// In the order of MotionGroup.
inline constexpr CompensationIds kCompensationIds[] = {
    {"X", "左补偿", "右补偿", kXLeft, kXRight, kXPulse, kXQuery, kXSet},
    {"Y", "前补偿", "后补偿", kYFront, kYBehind, kYPulse, kYQuery, kYSet},
    {"Z(横梁)", "上补偿", "下补偿", kBeamUp, kBeamDown, kBeamPulse, kBeamQuery, kBeamSet},
    {"Z(小车)", "上补偿", "下补偿", kCarriageUp, kCarriageDown, kCarriagePulse, kCarriageQuery,
     kCarriageSet},
};
inline constexpr const char* kPulseLabels[] = {"X脉冲当量", "Y脉冲当量", "横梁脉冲当量",
                                               "小车脉冲当量"};

// Hidden and disabled in the page as built: the speed tables, the Y
// direction lists, two alarm switches and the firmware upgrade.
inline constexpr int kYDirections = 2;  // the frame of the two Y direction lists
inline constexpr std::array<int, 5> kHiddenIds = {kSpeedGroup, kYDirections, kAlarmDoor,
                                                  kAlarmGrating, kHardware};

}  // namespace motion_page
