#pragma once

// What a feather mask build takes from outside the mask itself: the current
// mask preset values, two switches of the store, and where the random
// numbers start.

#include <optional>

#include "engine/mask/CurrentMaskConfig.h"

class CGlobalParam;

struct FeatherBuildOptions {
    CurrentMaskConfig preset;  // noise kind, ramp, nudge, jitter and block size
    bool cwcSets = false;      // colour-white-colour rows without white printing
    bool fullCpu = false;      // the half sets drawn on four workers
    // None: seeded with the time, as a print does. A seed gives the same
    // masks every time (the workers take the seeds after it).
    std::optional<unsigned> seed;
    bool logBuildTime = true;  // the build time goes to "passtime.txt"

    // From the store (PrintHeadRowCWCMode, IfPrintWhite, FullCPUMode) and the
    // given preset values.
    static FeatherBuildOptions FromStore(const CGlobalParam& store,
                                         const CurrentMaskConfig& preset);
};
