/*
 * Gathers the preset and the store's switches into one value, leaving the seed unset and
 * build-time logging on, as the struct's defaults have them.
 */
#include "engine/mask/FeatherBuildOptions.h"

#include "config/CGlobalParam.h"

FeatherBuildOptions FeatherBuildOptions::FromStore(const CGlobalParam& store,
                                                   const CurrentMaskConfig& preset) {
    FeatherBuildOptions options;
    options.preset = preset;
    options.cwcSets = store.PrintHeadRowCWCMode == 1 && store.IfPrintWhite == 0;
    options.fullCpu = store.FullCPUMode == 1;
    return options;
}
