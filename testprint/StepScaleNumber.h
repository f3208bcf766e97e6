#pragma once

// Where the numbers of the media step verniers stand. A number belongs just
// above its mark's lines; how far a head's nozzles lie apart on the band
// (one head alone, heads interleaved, heads on levels) decides which nozzle
// that is, so the place is found on the band rows the glyph really takes.

class CDataTransfer;

namespace step_number {

// The band rows (top and bottom) a glyph `rows` high takes when placed at
// nozzle nFirst of head group g; false when one of them lies off the band.
bool BoxRows(const CDataTransfer& band, int g, int nFirst, int rows, int* top, int* bottom);

// The head group and nozzle at which a glyph `rows` high ends nearest above
// band row `limit` (every row it takes smaller), so that it keeps clear of
// whatever an earlier pass printed further up: on the first group's head
// where it has such rows. Heads on levels each cover a part of the band
// only: the first group's may lie wholly below the limit while another
// level's head has the rows above it. Group 0 at `fallback` when no head's
// nozzles end above the limit.
struct Place {
    int group = 0;
    int nozzle = 0;
};
Place PlaceAbove(const CDataTransfer& band, int rows, int limit, int fallback);

}  // namespace step_number
