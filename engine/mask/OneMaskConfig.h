#pragma once

// One mask preset: a name and the ten values that shape the feather masks of
// RIP jobs and the feather settings of the store.

#include <string>

struct OneMaskConfig {
    std::string Name;
    int nMaskKind = 0;      // noise pattern kind 1-5, anything else the linear ramp
    int nStartPercent = 0;  // ramp: 100 - n percent at the first mask row, n at the last
    int nAddScale = 50;     // density nudge, 50 = none
    int nBigX = 0;          // block width in dots (kind 5)
    int nBigY = 0;          // block height in rows (kind 5)
    int nNiose = 0;         // dot jitter, 0 = none
    int nFeatherMode = 0;   // the store's FeatherMode
    int nFeatherBoost = 0;  // the store's FeatherBoostMode
    int nFeatherLine = 0;   // every entry of the store's FeatherLinesList
    int nSCMode = 0;        // the store's SolidColorMode

    bool operator==(const OneMaskConfig&) const = default;
};
