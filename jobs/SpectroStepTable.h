#pragma once

// The step table of a RIP-file job and its pass count. An entry is the
// number of raster rows the media moves after one pass (and the rows the
// line loader reads for the next); the pass loop takes the entries in turn,
// wrapping at the end. Entries come in groups of G (one group per interlace
// sub-step); each group's correction keeps the interlaced rows apart.
//
// Pure arithmetic on the quantities below, so that the print job and its
// tests work from the same numbers.

#include <string>
#include <vector>

#include "engine/DriverJobReason.h"

struct StepTableInput {
    int interlace = 1;       // F: Y resolution over the head resolution
    int passes = 1;          // G: passes per interlace step (doubled when interpolated)
    int nozzles = 0;         // N: usable nozzle rows of a pass
    int stepRows = 0;        // O: N less the feather lines
    int featherMode = 0;     // 0 none, 1 random, 2 wave, 3 random curve
    bool cwc = false;        // colour-white-colour rows without white printing
    bool featherBoost = false;
    int printVer = 0;
    int headHoleNo = 0;
    int groupNo = 1;
    int solidColorMode = 0;
    bool improveMaskRev = false;
    int directionIndex = 0;  // 0 both ways
};

struct PassCountInput {
    long long totalRows = 0;  // T: rows to print, copies and gaps included
    int verOffsetRows = 0;    // Vo
    int uvLampCtrl = 0;
    int extraPasses = 0;      // ExtraPassAfterPrint (white) or ExtraPassForColor
    int ifPrintWhite = 0;
    int whiteHeadPrintStyle = 0;
};

class SpectroStepTable {
public:
    // Empty, with the reason, when the quantities give no rows per entry
    // (fewer rows than passes, or no interlace).
    static std::vector<int> Build(const StepTableInput& in, DriverJobReason* refusal = nullptr);
    // Entries of the table: F x G, or 2, 4 or 6 times that in the
    // colour-white-colour case.
    static int Size(const StepTableInput& in);
    // Passes of the job; 0 when the entries would hold no rows.
    static int PassCount(const StepTableInput& in, const PassCountInput& count);
    // Rows of each entry before the corrections: X / G, X being O with
    // feathering and N without.
    static int BaseRows(const StepTableInput& in);
    // Zones past the first that each row of a job travels through in a white
    // print style (the white zone, and the second colour zone of the
    // two-layer styles); 0 for the styles without white zones.
    static int WhiteZonesAfterTheFirst(int style);
    // The feeds that carry a row on through those zones: F N rows a zone at
    // O / G rows a pass; 0 without white printing.
    static double FurtherZoneFeeds(int interlace, int nozzles, int stepRows, int passes,
                                   int ifPrintWhite, int whiteHeadPrintStyle);
};
