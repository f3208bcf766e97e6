#pragma once

// The layout keys of a store with that many colour and white channels and
// head groups, and the white heads' vertical position.

#include "ui/calibration/HeadLayoutKeys.h"

inline HeadLayoutKeys Keys(int colours, int white, int groups, int verPos = 0) {
    HeadLayoutKeys keys;
    keys.colorNo = colours;
    keys.whiteColorNo = white;
    keys.groupNo = groups;
    keys.whiteHeadVerPos = verPos;
    return keys;
}
