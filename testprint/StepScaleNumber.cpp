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

int step_number::NozzleAbove(const CDataTransfer& band, int g, int rows, int limit,
                             int fallback) {
    int top = 0, bottom = 0;
    int best = fallback, bestBottom = -1;
    const int nozzles =
        g >= 0 && g < static_cast<int>(band.m_pHeads.size())
            ? static_cast<int>(band.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow.size())
            : 0;
    for (int n = 0; n + rows <= nozzles; ++n)
        if (BoxRows(band, g, n, rows, &top, &bottom) && bottom < limit && bottom > bestBottom) {
            best = n;
            bestBottom = bottom;
        }
    return best;
}
