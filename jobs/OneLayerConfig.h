#pragma once

// The settings of one layer of a layered print, in their stored order.

#include <cstdint>

struct OneLayerConfig {
    int32_t UseColor = 0;         // 1: the colour heads print
    int32_t UseWhite1 = 0;        // 1: the heads of white channel 1 print
    int32_t UseWhite2 = 0;
    int32_t UseWhite3 = 0;
    int32_t UseWhite4 = 0;
    int32_t UVlight = 0;          // lamp choice 0..4
    int32_t PrintResolution = 0;  // print type index
    int32_t WetherSingleWay = 0;  // direction index
    int32_t WetherNegtive = 0;    // ForcePrintYDir: 0 forward
    int32_t PrintSpeed = 0;       // speed index
    int32_t WetherFeather = 0;    // FeatherMode
    int32_t FeatherLineNum = 0;   // at most HeadHoleNo x GroupNo / 2
    int32_t GroupTaskFlag = 0;    // the task's group flag while the layer prints

    bool operator==(const OneLayerConfig&) const = default;
};
