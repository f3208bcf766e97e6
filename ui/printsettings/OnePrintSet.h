#pragma once

// One print project: a name and ten print settings, each the value of the
// store key named beside it.

#include <cstdint>
#include <string>

struct OnePrintSet {
    std::string Name;
    int32_t UVlight = 0;          // UvLightDoor
    int32_t PrintResolution = 0;  // PrintTypeID
    int32_t WetherSingleWay = 0;  // Direction
    int32_t WetherNegtive = 0;    // ForcePrintYDir
    int32_t PrintSpeed = 0;       // Speed
    int32_t WetherFeather = 0;    // FeatherMode
    int32_t FeatherLineNum = 0;   // the FeatherLinesList entry of that mode
    int32_t PrintWhite = 0;       // IfPrintWhite
    int32_t WhiteDataSource = 0;  // WhiteHeadDataSource
    int32_t WhitePrintMode = 0;   // WhiteHeadPrintStyle

    bool operator==(const OnePrintSet&) const = default;
};
