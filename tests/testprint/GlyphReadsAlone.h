#pragma once

// The check every stand-in label test makes of a label or number on the
// media with all channels together.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "MediaGlyphSearch.h"

namespace media_glyphs {

// The glyph reads on its own wherever it stands: at least once, and every
// place it is found (its dots inked) holds nothing else in its box.
// `holder`: a glyph that holds all of this one's dots (a plus holds the
// minus of its number), where it is found as well.
inline void ExpectAlone(const Plane& all, const Glyph& g, const Glyph* holder = nullptr) {
    SCOPED_TRACE(g.name);
    const Readings readings = CountReadings(all, g);
    int found = readings.present;
    if (holder != nullptr) found -= Count(all, *holder);
    EXPECT_GT(found, 0);
    EXPECT_EQ(readings.alone, found);
}

// Wherever the glyph stands it reads apart from its neighbours in the row:
// `blank` columns left of its first inked column and right of its last,
// over the rows of its box, hold no ink (a blank the eye sees between two
// words; half a digit of its glyph file, glyph_layout::LabelBlank).
// `wider`: glyphs that end with this one (a label of two digits ends with
// the label of its last digit): where one of them stands, this one is part
// of that word and not judged.
inline void ExpectApart(const Plane& all, const Glyph& g, int blank,
                        const std::vector<Glyph>& wider = {}) {
    SCOPED_TRACE(g.name);
    int first = 8 * g.w, last = -1;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < 8 * g.w; ++x)
            if (g.RowOf(y)[x / 8] & (0x80 >> (x % 8))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    const auto inked = [&](int row, int x) {
        return x >= 0 && x < 8 * all.bytesPerRow && (all.Row(row)[x / 8] & (0x80 >> (x % 8))) != 0;
    };
    const std::vector<std::pair<int, int>> places = Places(all, g);
    EXPECT_FALSE(places.empty());
    std::vector<std::pair<int, int>> inWords;  // where a wider glyph ends as this one does
    for (const Glyph& w : wider)
        for (const auto& [top, left] : Places(all, w)) inWords.emplace_back(top, left + w.w - g.w);
    for (const auto& [top, left] : places) {
        if (std::find(inWords.begin(), inWords.end(), std::pair<int, int>(top, left)) !=
            inWords.end())
            continue;
        int near = 0;
        for (int k = 0; k < g.Tall(); ++k)
            for (int d = 1; d <= blank; ++d)
                near += inked(top + k, 8 * left + first - d) + inked(top + k, 8 * left + last + d);
        EXPECT_EQ(near, 0) << "dots within " << blank << " columns beside the glyph at row " << top
                           << ", byte " << left;
    }
}

}  // namespace media_glyphs
