// The wave and random-curve feather masks: a seam that wanders across the
// overlap, every dot above it printed by one pass and every dot below by the
// other, with a random band along the seam.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

#include "engine/mask/FeatherCurve.h"
#include "engine/mask/FeatherMarks.h"
#include "engine/mask/FeatherMask.h"
#include "platform/Random.h"

namespace {

unsigned SeedOrTime(std::optional<unsigned> seed) {
    return seed.value_or(static_cast<unsigned>(std::time(nullptr)));
}

}  // namespace

// Goes through the dots column by column. The sine shifts the starting value of k, which then
// counts down the rows: below 0 the dot goes to B, beyond the ramp to A, and in between chance
// decides.
bool FeatherMask::BuildWave(int rows, int bytesPerRow, double xDpi, double waveMm, bool extraSets,
                            int bitsPerPixel, std::optional<unsigned> seed) {
    if (!Init(rows, bytesPerRow, extraSets, false, false)) return false;
    platform::SRand(SeedOrTime(seed));
    // With 15 rows the amplitude is 2 and the ramp 12. Where the sine is 0, k runs from -2 to 12;
    // at its peak it starts at -4, which moves the seam 2 rows down.
    const int amplitude = (m_nRows + 1) / 8;
    const int ramp = m_nRows - 2 * amplitude + 1;
    // Millimetres become dot columns at 25.4 mm per inch: 360 dpi and 50.8 mm give 720 columns.
    const double period = xDpi * waveMm / 25.4;
    // A period shorter than a dot has no shape to show: the seam runs straight.
    const bool wavy = period >= 1;
    const FeatherMarks marks(bitsPerPixel);
    const int columns = 8 * m_nBytesPerRow;
    for (int x = 0; x < columns; x += marks.step) {
        const double s = wavy ? std::sin(2 * std::numbers::pi * x / period) : 0.0;
        int k = -amplitude - static_cast<int>(std::trunc(s * amplitude));
        const size_t byte = static_cast<size_t>(x / 8);
        for (int j = 0; j < m_nRows; ++j, ++k) {
            uint8_t& a = SetA(j)[byte];
            uint8_t& b = SetB(j)[byte];
            bool toB;
            if (k < 0) {
                toB = true;
            } else if (k > ramp) {
                toB = false;
            } else {
                // The chance of B falls from ramp in ramp + 1 at k = 0 to none at k = ramp. Rows
                // outside the ramp draw no number, so changing its bounds also changes later dots
                // of the same seed.
                toB = k < platform::Rand() % (ramp + 1);
            }
            if (toB) {
                marks.Mark(b, a);
            } else {
                marks.Mark(a, b);
            }
        }
    }
    m_nBuilt = 2;
    return true;
}

bool FeatherMask::BuildRandomCurve(int rows, int bytesPerRow, double xDpi, double waveMm,
                                   bool extraSets, std::optional<unsigned> seed) {
    if (!Init(rows, bytesPerRow, extraSets, false, false)) return false;
    platform::SRand(SeedOrTime(seed));
    // With 15 rows, half is 8 and the control heights are drawn from 0 to 8, which leaves room for
    // most of the random band below the seam.
    const int half = (m_nRows + 1) / 2;
    const int range = half + 1;
    // Control points at least a dot apart: a spacing of 0 would never reach
    // the end of the row.
    const int spacing = std::max(1, static_cast<int>(std::trunc(xDpi * waveMm / 25.4)));
    const int columns = 8 * m_nBytesPerRow;

    std::vector<CurvePoint> points;
    points.push_back({0, static_cast<double>(platform::Rand() % range)});
    // Adds three points a round until the row's end is reached or passed: a spacing of 100 and 800
    // columns give ten points, from 0 to 900.
    for (long s = 0; s < columns;) {
        points.push_back(
            {static_cast<double>(s + spacing), static_cast<double>(platform::Rand() % range)});
        points.push_back(
            {static_cast<double>(s + 2L * spacing), static_cast<double>(platform::Rand() % range)});
        s += 3L * spacing;
        points.push_back({static_cast<double>(s), static_cast<double>(platform::Rand() % range)});
    }
    std::vector<CurvePoint> curve;
    // This step yields about one sample per column. In the example above, the nine segments before
    // the closing one already give at least 900 samples, so the way back to the first point isn't
    // read.
    SmoothClosedCurve(points, static_cast<int>(points.size()), curve, 1.0 / spacing);

    const FeatherMarks marks(1);
    for (int x = 0; x < columns && !curve.empty(); ++x) {
        // The position in the list picks the sample, not its x. The loop's check for an empty
        // curve keeps size() - 1 from wrapping round.
        const size_t sample = std::min(static_cast<size_t>(x), curve.size() - 1);
        const int middle = static_cast<int>(std::trunc(curve[sample].y));
        const size_t byte = static_cast<size_t>(x / 8);
        for (int j = 0; j < m_nRows; ++j) {
            uint8_t& a = SetA(j)[byte];
            uint8_t& b = SetB(j)[byte];
            const int d = j - middle;
            bool toB;
            if (d < 0) {
                toB = true;
            } else if (d > half) {
                toB = false;
            } else {
                // Directly on the seam B gets the dot for half of the range values, and at d =
                // half for none, so the band fades into the rows of A.
                toB = d < platform::Rand() % range;
            }
            if (toB) {
                marks.Mark(b, a);
            } else {
                marks.Mark(a, b);
            }
        }
    }
    m_nBuilt = 2;
    return true;
}
