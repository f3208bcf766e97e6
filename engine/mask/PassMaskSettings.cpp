/*
 * Copies the six pass-mask values out of the parameter store into a plain struct, so a later
 * change to the store does not reach it.
 */
#include "engine/mask/PassMaskSettings.h"

#include "config/CGlobalParam.h"

PassMaskSettings PassMaskSettings::FromStore(const CGlobalParam& store) {
    PassMaskSettings s;
    s.Mask2TimesThickness = store.Mask2TimesThickness;
    s.Mask4TimesThickness = store.Mask4TimesThickness;
    s.Mask2WValue = store.Mask2WValue;
    s.Mask2WTimesThickness = store.Mask2WTimesThickness;
    s.Mask4WValue = store.Mask4WValue;
    s.Mask4WTimesThickness = store.Mask4WTimesThickness;
    return s;
}
