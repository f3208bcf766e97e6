// The glyph search the stand-in label tests read the media with finds
// exactly the places a plain search finds, byte by byte: every box whose
// key byte holds the key's dots and that holds the glyph, in row order.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GlyphReadsAlone.h"
#include "MediaGlyphSearch.h"

namespace {

using media_glyphs::Glyph;
using media_glyphs::Plane;
using media_glyphs::Reading;

// Every top row and first byte a box of the glyph may start at (one byte
// of it on the media at least), one after another.
std::vector<std::pair<int, int>> PlainPlaces(const Plane& plane, const Glyph& g, Reading reading) {
    std::vector<std::pair<int, int>> places;
    const long blank = media_glyphs::BlankDots(g);
    for (int top = 0; top + g.Tall() <= plane.rows; ++top)
        for (int left = -g.w + 1; left < plane.bytesPerRow; ++left)
            if (media_glyphs::Holds(plane, top, left, g, reading, blank)) places.emplace_back(top, left);
    return places;
}

struct SearchCase {
    const char* name;
    int rows, bytesPerRow;
    int w, h, pitch, repeat;
    int copies;      // the glyph copied whole into the plane this often
    int noise;       // stray dots besides
    unsigned seed;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class MediaGlyphSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(MediaGlyphSearchTest, FindsThePlacesAPlainSearchFinds) {
    const SearchCase& c = GetParam();
    std::mt19937 random(c.seed);
    Glyph g{"glyph", {}, c.w, c.h, c.pitch, c.repeat};
    g.bytes.resize(static_cast<std::size_t>(c.w) * c.h);
    // A blank first row and byte, so the key lies inside the box.
    for (int y = 1; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            g.bytes[static_cast<std::size_t>(y) * c.w + x] =
                x == 0 && c.w > 1 ? 0 : static_cast<unsigned char>(random() & 0x5A);
    g.bytes[static_cast<std::size_t>(c.h / 2) * c.w + c.w - 1] |= 0x81;
    Plane plane{c.rows, c.bytesPerRow, {}};
    plane.bytes.assign(static_cast<std::size_t>(c.rows) * c.bytesPerRow, 0);
    const auto put = [&](int top, int left, bool all) {
        for (int k = 0; k < g.Tall(); ++k) {
            const unsigned char* want = g.BoxRow(k);
            if (want == nullptr || top + k >= c.rows) continue;
            for (int x = 0; x < g.w; ++x)
                if (left + x >= 0 && left + x < c.bytesPerRow && (all || x != g.w - 1))
                    plane.bytes[static_cast<std::size_t>(top + k) * c.bytesPerRow + left + x] |= want[x];
        }
    };
    for (int n = 0; n < c.copies; ++n) {
        const int top = static_cast<int>(random() % static_cast<unsigned>(c.rows));
        const int left = static_cast<int>(random() % static_cast<unsigned>(c.bytesPerRow + g.w)) - g.w;
        // Some copies cut short: their key byte inked, the glyph not whole.
        put(top, left, n % 3 != 0);
    }
    for (int n = 0; n < c.noise; ++n)
        plane.bytes[random() % plane.bytes.size()] |= static_cast<unsigned char>(1u << (random() % 8));
    for (const Reading reading : {Reading::Present, Reading::Alone}) {
        SCOPED_TRACE(reading == Reading::Alone ? "alone" : "present");
        const std::vector<std::pair<int, int>> plain = PlainPlaces(plane, g, reading);
        EXPECT_EQ(media_glyphs::Places(plane, g, reading), plain);
        if (reading == Reading::Present) {
            EXPECT_FALSE(plain.empty());
        }
    }
}

const SearchCase kSearchCases[] = {
    // Rows of whole words, of words and a tail, shorter than a word, and
    // rows whose blank stretches are many words long.
    {"whole_words", 40, 64, 3, 5, 1, 1, 30, 0, 1},
    {"words_and_a_tail", 40, 77, 2, 7, 2, 1, 30, 40, 2},
    {"shorter_than_a_word", 30, 5, 2, 3, 1, 2, 8, 10, 3},
    {"long_blank_stretches", 60, 301, 4, 6, 3, 2, 12, 25, 4},
    {"one_byte_glyph", 50, 130, 1, 4, 1, 1, 40, 100, 5},
    {"crowded", 30, 48, 2, 3, 1, 1, 200, 400, 6},
};

INSTANTIATE_TEST_SUITE_P(Planes, MediaGlyphSearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             return std::string(info.param.name);
                         });

// A plane inked all over: a glyph of solid ink stands, alone, at every
// place its box lies on the media whole (a key byte in every byte of the
// row); a glyph with blank dots stands nowhere.
TEST(MediaGlyphSearchInkedTest, SolidInkHoldsOnlyASolidGlyph) {
    const Plane plane{6, 21, std::vector<uint8_t>(6 * 21, 0xFF)};
    const Glyph solid{"solid", {0xFF, 0xFF, 0xFF, 0xFF}, 2, 2};
    const std::vector<std::pair<int, int>> places = media_glyphs::Places(plane, solid);
    EXPECT_EQ(places.size(), std::size_t{5 * 20});
    EXPECT_EQ(places, PlainPlaces(plane, solid, Reading::Present));
    EXPECT_EQ(media_glyphs::Places(plane, solid, Reading::Alone), places);
    const Glyph bar{"bar", {0x0F, 0xF0, 0xFF, 0x00}, 2, 2};
    EXPECT_TRUE(media_glyphs::Places(plane, bar).empty());
}

}  // namespace
