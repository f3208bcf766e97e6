/*
 * Copies a preset's values field by field into a fresh CurrentMaskConfig, so a field added to the
 * struct needs its own line in From or it stays 0.
 */
#include "engine/mask/CurrentMaskConfig.h"

CurrentMaskConfig g_CurrentMaskConfig;

CurrentMaskConfig CurrentMaskConfig::From(const OneMaskConfig& preset) {
    CurrentMaskConfig values;
    values.nMaskKind = preset.nMaskKind;
    values.nStartPercent = preset.nStartPercent;
    values.nAddScale = preset.nAddScale;
    values.nBigX = preset.nBigX;
    values.nBigY = preset.nBigY;
    values.nNiose = preset.nNiose;
    values.nFeatherMode = preset.nFeatherMode;
    values.nFeatherBoost = preset.nFeatherBoost;
    values.nFeatherLine = preset.nFeatherLine;
    values.nSCMode = preset.nSCMode;
    return values;
}
