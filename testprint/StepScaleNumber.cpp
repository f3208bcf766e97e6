#include "testprint/StepScaleNumber.h"

#include <algorithm>

#include "engine/transfer/CDataTransfer.h"

bool step_number::BoxRows(const CDataTransfer& band, int g, int nFirst, int rows, int* top,
                          int* bottom) {
    if (g < 0 || g >= static_cast<int>(band.m_pHeads.size()) || rows <= 0) return false;
    const std::vector<int>& nozzleRow = band.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    if (nFirst < 0 || nFirst + rows > static_cast<int>(nozzleRow.size())) return false;
    const auto first = nozzleRow.begin() + nFirst;
    const auto [low, high] = std::minmax_element(first, first + rows);
    if (*low < 0 || *high >= band.m_nBandRows) return false;
    *top = *low;
    *bottom = *high;
    return true;
}

namespace {

// The nozzle of group g whose glyph ends nearest above `limit`, with the row
// it ends on; false when no nozzle's glyph ends above it.
bool BestAbove(const CDataTransfer& band, int g, int rows, int limit, int* nozzle, int* end) {
    int top = 0, bottom = 0;
    bool found = false;
    const int nozzles =
        g >= 0 && g < static_cast<int>(band.m_pHeads.size())
            ? static_cast<int>(band.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow.size())
            : 0;
    for (int n = 0; n + rows <= nozzles; ++n)
        if (step_number::BoxRows(band, g, n, rows, &top, &bottom) && bottom < limit &&
            (!found || bottom > *end)) {
            *nozzle = n;
            *end = bottom;
            found = true;
        }
    return found;
}

}  // namespace

step_number::Place step_number::PlaceAbove(const CDataTransfer& band, int rows, int limit,
                                           int fallback) {
    // The first group's head where it has the rows; else the group whose
    // head ends nearest above the limit.
    int nozzle = 0, end = 0;
    if (BestAbove(band, 0, rows, limit, &nozzle, &end)) return {0, nozzle};
    Place best{0, fallback};
    int bestEnd = -1;
    for (int g = 1; g < static_cast<int>(band.m_pHeads.size()); ++g)
        if (BestAbove(band, g, rows, limit, &nozzle, &end) && end > bestEnd) {
            best = {g, nozzle};
            bestEnd = end;
        }
    return best;
}
