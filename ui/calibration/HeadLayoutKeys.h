#pragma once

// The head-layout keys that decide where the workbench shows each head's
// calibration values, gathered once from the store so that the layout tables
// can be worked out (and tested) without a store or a widget.

#include <vector>

class CGlobalParam;

struct HeadLayoutKeys {
    int colorNo = 0;
    int whiteColorNo = 0;
    int groupNo = 0;
    int whiteHeadVerPos = 0;
    int wcvMode = 0;  // PrintHeadRowWCVMode
    int cwcMode = 0;  // PrintHeadRowCWCMode
    int oilColorNo = 0;
    int ifHasOil = 0;
    int maxVerOffset = 0;
    int glassSixColor = 0;
    bool sixGroupWhite = false;  // IsSixGroupWhiteLayout without its merge test
    // Heads (channel x 8 + group) whose second merge partner is -1.
    std::vector<bool> mergedAlone = std::vector<bool>(64, false);

    bool SecondMergeIsNone(int channel, int group) const;

    static HeadLayoutKeys FromStore(CGlobalParam& store);
};
