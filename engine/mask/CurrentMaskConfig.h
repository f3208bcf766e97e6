#pragma once

// The values of the mask preset applied last. The feather mask builders of
// the print jobs read them; the preset set writes them on the UI thread.

#include "engine/mask/OneMaskConfig.h"

struct CurrentMaskConfig {
    int nMaskKind = 0;
    int nStartPercent = 0;
    int nAddScale = 0;
    int nBigX = 0;
    int nBigY = 0;
    int nNiose = 0;
    int nFeatherMode = 0;
    int nFeatherBoost = 0;
    int nFeatherLine = 0;
    int nSCMode = 0;

    static CurrentMaskConfig From(const OneMaskConfig& preset);
    bool operator==(const CurrentMaskConfig&) const = default;
};

// The process-wide current values; all 0 until a preset is applied.
extern CurrentMaskConfig g_CurrentMaskConfig;
