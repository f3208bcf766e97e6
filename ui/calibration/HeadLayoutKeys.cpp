/*
 * Copies the store's layout settings into a plain struct and marks the heads whose second merge
 * entry is -1, so that later layout work no longer touches the store.
 */
#include "ui/calibration/HeadLayoutKeys.h"

#include "config/CGlobalParam.h"

namespace {

constexpr int kChannels = 8;
constexpr int kGroups = 8;

}  // namespace

bool HeadLayoutKeys::SecondMergeIsNone(int channel, int group) const {
    if (channel < 0 || channel >= kChannels || group < 0 || group >= kGroups) return false;
    // Channel 2, group 3 is entry 19; FromStore fills the vector by the same formula.
    return mergedAlone[static_cast<size_t>(channel * kGroups + group)];
}

HeadLayoutKeys HeadLayoutKeys::FromStore(CGlobalParam& store) {
    HeadLayoutKeys keys;
    keys.colorNo = store.ColorNo;
    keys.whiteColorNo = store.WhiteColorNo;
    keys.groupNo = store.GroupNo;
    keys.whiteHeadVerPos = store.WhiteHeadVerPos;
    keys.wcvMode = store.PrintHeadRowWCVMode;
    keys.cwcMode = store.PrintHeadRowCWCMode;
    keys.oilColorNo = store.OilColorNo;
    keys.ifHasOil = store.IfHasOil;
    keys.maxVerOffset = store.GetMaxVerOffset();
    keys.glassSixColor = store.GlassSixColor;
    keys.sixGroupWhite = store.IsSixGroupWhiteLayout(false);
    for (int c = 0; c < kChannels; ++c) {
        for (int g = 0; g < kGroups; ++g) {
            const int head = store.FindHeadIndex(c, g);
            // Each head owns two MergeBit entries and the second is read: head 5 uses index 11. A
            // negative head or a short MergeBit leaves the flag false.
            const size_t second = static_cast<size_t>(head) * 2 + 1;
            if (head >= 0 && second < store.MergeBit.size() && store.MergeBit[second] == -1)
                keys.mergedAlone[static_cast<size_t>(c * kGroups + g)] = true;
        }
    }
    return keys;
}
