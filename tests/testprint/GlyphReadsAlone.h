#pragma once

// The check every stand-in label test makes of a label or number on the
// media with all channels together.

#include <gtest/gtest.h>

#include "MediaGlyphSearch.h"

namespace media_glyphs {

// The glyph reads on its own wherever it stands: at least once, and every
// place it is found (its dots inked) holds nothing else in its box.
// `holder`: a glyph that holds all of this one's dots (a plus holds the
// minus of its number), where it is found as well.
inline void ExpectAlone(const Plane& all, const Glyph& g, const Glyph* holder = nullptr) {
    SCOPED_TRACE(g.name);
    int found = Count(all, g);
    if (holder != nullptr) found -= Count(all, *holder);
    EXPECT_GT(found, 0);
    EXPECT_EQ(Count(all, g, Reading::Alone), found);
}

}  // namespace media_glyphs
