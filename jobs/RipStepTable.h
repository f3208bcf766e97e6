#pragma once

// The step table and pass count of a driver job. An entry is the number of
// raster rows the media moves after one pass; the pass loop takes the
// entries in turn, wrapping at the end. Entries come in F groups of G; the
// correction of a group is added to its last entry, so that the interlaced
// rows of the groups fall between each other.
//
// Pure arithmetic, so that the job and its tests work from the same numbers.

#include <string>
#include <vector>

#include "engine/DriverJobReason.h"

struct RipStepInput {
    int interlace = 1;      // F
    int passes = 1;         // G
    int nozzles = 0;        // N
    int stepRows = 0;       // O: N less the feather lines
    int featherMode = 0;    // 0 none
    int groupNo = 1;
    bool improveMaskRev = false;
    int directionIndex = 0;  // 0 both ways
};

struct RipPassInput {
    long long rows = 0;     // the job's raster rows
    int verOffsetRows = 0;  // Vo
    int uvLampCtrl = 0;
    int extraPasses = 0;    // ExtraPassAfterPrint (white) or ExtraPassForColor
    int ifPrintWhite = 0;
    int whiteHeadPrintStyle = 0;
};

class RipStepTable {
public:
    // X / G: the rows of an entry before the corrections; 0 when there are none.
    static int BaseRows(const RipStepInput& in);
    // F x G entries; empty, with the reason, when an entry would hold no rows.
    static std::vector<int> Build(const RipStepInput& in, DriverJobReason* refusal = nullptr);
    // The passes of the job; 0 when an entry would hold no rows.
    static int PassCount(const RipStepInput& in, const RipPassInput& count);
};
