/*
 * Rounds the ratio of two resolutions to the nearest whole number and tests whether it is exact.
 */
#include "engine/LineResolution.h"

int InterlaceFactor(int yDpi, int headLines) {
    if (headLines <= 0) return 0;
    return static_cast<int>(static_cast<double>(yDpi) / headLines + 0.5);
}

bool HeadsLayLinesAt(int yDpi, int headLines) {
    const int factor = InterlaceFactor(yDpi, headLines);
    return factor >= 1 && static_cast<long long>(factor) * headLines == yDpi;
}
