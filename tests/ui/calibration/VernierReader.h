#pragma once

// Reads a printed horizontal vernier off the stand-in's rebuilt media as the
// operator reads it off the print: where a compared head's scale and the
// reference head's scale share media rows, the compared tick that lines up
// with a reference tick gives the number printed under it. Ticks are counted
// from the left; the middle one is 0, those left of it count up (+1, +2, ...),
// those right of it down (-1, -2, ...), as the reference's digits read.
//
// The reader knows nothing of a family's geometry: a tick of the compared
// scale is a cluster of inked columns (its lines and bars) set apart from the
// next one by a gap wider than any gap inside a tick.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "boardsim/media/SimMediaImage.h"

struct VernierReading {
    int number = 0;    // under the compared tick that lines up best
    bool exact = false;  // that tick's columns are exactly the reference's
    int ticks = 0;     // ticks of the compared scale
    int rows = 0;      // media rows the two scales share
};

namespace vernier_reader {

// Wider than any gap between the lines and bars of one tick, narrower than
// the gap between two ticks, at every resolution of the patterns.
constexpr int kTickGap = 20;

// Inked columns of a channel's row, split into ticks: (first, last) each.
inline std::vector<std::pair<int, int>> Ticks(const boardsim::SimMediaImage& image, int channel,
                                              int row) {
    std::vector<std::pair<int, int>> ticks;
    const uint8_t* bytes = image.Row(channel, row);
    for (int i = 0; i < image.Shape().bytesPerRow; ++i) {
        if (bytes[i] == 0) continue;  // most of a row is blank
        for (int bit = 0; bit < 8; ++bit) {
            if ((bytes[i] & (0x80 >> bit)) == 0) continue;
            const int x = 8 * i + bit;
            if (!ticks.empty() && x - ticks.back().second <= kTickGap)
                ticks.back().second = x;
            else
                ticks.emplace_back(x, x);
        }
    }
    return ticks;
}

// Whether the channel has ink in the row between two columns.
inline bool Inked(const boardsim::SimMediaImage& image, int channel, int row, int first, int last) {
    for (int x = first; x <= last; ++x)
        if (image.Dot(channel, row, x)) return true;
    return false;
}

// How well a compared tick lines up with the reference in one row: the
// columns both inked over the columns either inked, within the tick's span.
inline double Agreement(const boardsim::SimMediaImage& image, int channel, int reference, int row,
                        std::pair<int, int> tick) {
    int both = 0, either = 0;
    for (int x = tick.first; x <= tick.second; ++x) {
        const bool a = image.Dot(channel, row, x), b = image.Dot(reference, row, x);
        both += a && b;
        either += a || b;
    }
    return either == 0 ? 0.0 : static_cast<double>(both) / either;
}

}  // namespace vernier_reader

// The reading of the channel's scale against the reference channel's, or
// none when they share no row (the reference has no ink beside the compared
// ticks), the scale has no middle tick, or two shared rows read differently.
inline std::optional<VernierReading> ReadVernier(const boardsim::SimMediaImage& image, int channel,
                                                 int reference) {
    std::optional<VernierReading> reading;
    for (int row = 0; row < image.Shape().rows; ++row) {
        const auto ticks = vernier_reader::Ticks(image, channel, row);
        if (ticks.empty() ||
            !vernier_reader::Inked(image, reference, row, ticks.front().first, ticks.back().second))
            continue;
        if (ticks.size() % 2 == 0) return std::nullopt;
        std::size_t best = 0;
        double bestAgreement = -1.0;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const double a = vernier_reader::Agreement(image, channel, reference, row, ticks[i]);
            if (a > bestAgreement) {
                bestAgreement = a;
                best = i;
            }
        }
        const int half = static_cast<int>(ticks.size()) / 2;
        const int number = half - static_cast<int>(best);
        const bool exact = bestAgreement == 1.0;
        if (!reading) {
            reading = VernierReading{number, exact, static_cast<int>(ticks.size()), 0};
        } else if (reading->number != number || reading->ticks != static_cast<int>(ticks.size())) {
            return std::nullopt;
        }
        reading->exact = reading->exact && exact;
        ++reading->rows;
    }
    return reading;
}
