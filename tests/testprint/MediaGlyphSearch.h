#pragma once

// Finding the labels and numbers of a test pattern on the media the stand-in
// rebuilt: a glyph as the pattern copies it, and where it stands in a plane
// of the media (one channel, or every channel as they land together).

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "boardsim/media/SimBitCount.h"
#include "boardsim/media/SimMediaImage.h"
#include "testprint/CTestPrintBase.h"

namespace media_glyphs {

// A glyph as the pattern copies it: w bytes by h rows, top to bottom. Its
// rows stand `pitch` media rows apart (the rows of one head's nozzles: the
// heads of a channel take turns on the rows), each printed `repeat` times on
// neighbouring rows (a glyph copied into the rows of every head).
struct Glyph {
    std::string name;
    std::vector<unsigned char> bytes;
    int w = 0, h = 0, pitch = 1, repeat = 1;

    int Tall() const { return (h - 1) * pitch + repeat; }

    const unsigned char* RowOf(int y) const {
        return bytes.data() + static_cast<std::size_t>(y) * w;
    }
    Glyph Turned() const {
        Glyph t = *this;
        for (int y = 0; y < h; ++y)
            std::memcpy(t.bytes.data() + static_cast<std::size_t>(y) * w, RowOf(h - 1 - y),
                        static_cast<std::size_t>(w));
        t.name += " upside down";
        return t;
    }
    bool Symmetric() const { return Turned().bytes == bytes; }
    // The glyph's dots in row k of its box (0 .. Tall() - 1); null where the
    // box's row is none of the glyph's (another head's row between them).
    const unsigned char* BoxRow(int k) const {
        const int y = k / pitch;
        return k % pitch < repeat && y < h ? RowOf(y) : nullptr;
    }
};

// The label (channel, number) and the scale number v as the pattern copies
// them from the glyph set the reader (a test object of the print's X
// resolution) holds; rows `pitch` media rows apart.
inline Glyph LabelGlyph(CTestPrintBase& reader, int channel, int number, int pitch) {
    Glyph g{"label " + std::to_string(channel) + "," + std::to_string(number), {},
            reader.m_nLabelGlyphW, reader.m_nLabelGlyphH, pitch};
    auto bytes = reader.ReadColourLabelGlyph(channel, number, 2);
    g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
    return g;
}
inline Glyph NumberGlyph(CTestPrintBase& reader, int v, int pitch) {
    Glyph g{"number " + std::to_string(v), {}, reader.m_nNumberGlyphW, reader.m_nNumberGlyphH,
            pitch};
    auto bytes = reader.ReadDigitGlyph(v >= 0, v >= 0 ? v : -v);
    g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
    return g;
}

// A plane of the media: rows of bytesPerRow bytes.
struct Plane {
    int rows = 0, bytesPerRow = 0;
    std::vector<uint8_t> bytes;

    const uint8_t* Row(int r) const {
        return bytes.data() + static_cast<std::size_t>(r) * bytesPerRow;
    }
    // One channel of the media.
    static Plane Of(const boardsim::SimMediaImage& image, int c) {
        Plane p{image.Shape().rows, image.Shape().bytesPerRow, {}};
        p.bytes.resize(static_cast<std::size_t>(p.rows) * p.bytesPerRow);
        // A row no dot was set in stays blank, its pages unread.
        for (int r = 0; r < p.rows; ++r)
            if (image.RowInked(c, r))
                std::memcpy(p.bytes.data() + static_cast<std::size_t>(r) * p.bytesPerRow,
                            image.Row(c, r), static_cast<std::size_t>(p.bytesPerRow));
        return p;
    }
    // Every channel as they land together, over the first `rows` rows of
    // the media (-1: all).
    static Plane Combined(const boardsim::SimMediaImage& image, int rows = -1) {
        Plane p{rows < 0 ? image.Shape().rows : std::min(rows, image.Shape().rows),
                image.Shape().bytesPerRow,
                {}};
        p.bytes.resize(static_cast<std::size_t>(p.rows) * p.bytesPerRow);
        for (int c = 0; c < image.Channels(); ++c)
            for (int r = 0; r < p.rows; ++r) {
                if (!image.RowInked(c, r)) continue;
                const uint8_t* from = image.Row(c, r);
                uint8_t* to = p.bytes.data() + static_cast<std::size_t>(r) * p.bytesPerRow;
                for (int b = 0; b < p.bytesPerRow; ++b) to[b] |= from[b];
            }
        return p;
    }
};

// How strictly a box must hold the glyph: every dot of the glyph inked and
// at most half of the box's other dots inked (other marks may reach into
// it), or every dot of the glyph and nothing else in its box: the glyph
// reads as itself.
enum class Reading { Present, Alone };

// The dots of the glyph's box its glyph leaves blank.
inline long BlankDots(const Glyph& g) {
    long blank = 0;
    for (int k = 0; k < g.Tall(); ++k) {
        const unsigned char* want = g.BoxRow(k);
        for (int b = 0; b < g.w; ++b)
            blank += boardsim::BitsSet(static_cast<unsigned char>(want != nullptr ? ~want[b] : 0xFF));
    }
    return blank;
}

// Whether the box of the plane at (top row, first byte) holds the glyph;
// `blank`: its BlankDots.
inline bool Holds(const Plane& plane, int top, int left, const Glyph& g, Reading reading,
                  long blank) {
    // The other ink the box may hold.
    const long most = reading == Reading::Alone ? 0 : blank / 2;
    long extra = 0;
    for (int k = 0; k < g.Tall(); ++k) {
        const uint8_t* row = plane.Row(top + k);
        const unsigned char* want = g.BoxRow(k);
        // The other ink of the row's bytes, counted eight bytes at a time.
        uint64_t others = 0;
        for (int b = 0; b < g.w; ++b) {
            const unsigned char bits = want != nullptr ? want[b] : 0;
            // Beyond the media's edge the paper is blank.
            const int at = left + b;
            const unsigned char box = at >= 0 && at < plane.bytesPerRow ? row[at] : 0;
            if ((box & bits) != bits) return false;
            others = others << 8 | static_cast<unsigned char>(box & ~bits);
            if (b % 8 == 7) {
                extra += boardsim::BitsSet(others);
                others = 0;
            }
        }
        extra += boardsim::BitsSet(others);
        if (extra > most) return false;
    }
    return true;
}

// Calls visit(i), in order, for each byte i of the row (of `bytes` bytes)
// that holds every dot of the key (not zero). A plane is mostly blank: the
// row is read a word at a time, each word's bytes matched together.
template <typename Visit>
void ForEachKeyByte(const uint8_t* row, int bytes, unsigned char key, Visit&& visit) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const uint64_t keys = 0x0101010101010101ULL * key;
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
        // Blank stretches are stepped over eight words at a time.
        if (i + 64 <= bytes && i % 64 == 0) {
            uint64_t any = 0;
            for (int k = 0; k < 64; k += 8) {
                uint64_t w;
                std::memcpy(&w, row + i + k, sizeof w);
                any |= w;
            }
            if (any == 0) {
                i += 56;
                continue;
            }
        }
        uint64_t word;
        std::memcpy(&word, row + i, sizeof word);
        // A byte that holds the key's dots leaves a zero byte here; the top
        // bit of each zero byte, and of no other, is set in `hits`.
        const uint64_t missing = (word & keys) ^ keys;
        uint64_t hits = ~(((missing & kLow7) + kLow7) | missing | kLow7);
        // In memory order: the lowest byte first on a little-endian machine.
        constexpr bool little = std::endian::native == std::endian::little;
        while (hits != 0) {
            const int bit = little ? std::countr_zero(hits) : 63 - std::countl_zero(hits);
            visit(i + (little ? bit / 8 : 7 - bit / 8));
            hits &= ~(uint64_t{1} << bit);
        }
    }
    for (; i < bytes; ++i)
        if ((row[i] & key) == key) visit(i);
}

// Where the glyph stands in the plane, at a whole byte of the row (where
// the pattern copies glyphs): the top row and first byte of each box. A box
// whose blank bytes lie past the media's side edge (the job holds a
// pattern's ink, not the blank margins of its glyphs' boxes) reads there
// too: the paper beyond is blank.
inline std::vector<std::pair<int, int>> Places(const Plane& plane, const Glyph& g,
                                               Reading reading = Reading::Present) {
    std::vector<std::pair<int, int>> places;
    // Found by its first byte of ink, then compared whole.
    int ky = -1, kx = -1;
    for (int y = 0; y < g.h && ky < 0; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.RowOf(y)[x] != 0) {
                ky = y, kx = x;
                break;
            }
    if (ky < 0) return places;
    const unsigned char key = g.RowOf(ky)[kx];
    const long blank = BlankDots(g);
    for (int top = 0; top + g.Tall() <= plane.rows; ++top) {
        const uint8_t* row = plane.Row(top + ky * g.pitch);
        ForEachKeyByte(row, plane.bytesPerRow, key, [&](int at) {
            if (Holds(plane, top, at - kx, g, reading, blank)) places.emplace_back(top, at - kx);
        });
    }
    return places;
}

// How often the glyph stands in the plane.
inline int Count(const Plane& plane, const Glyph& g, Reading reading = Reading::Present) {
    return static_cast<int>(Places(plane, g, reading).size());
}

// How often the glyph stands in the plane, and how often it reads alone
// there, in one search: a box it reads alone in holds it.
struct Readings {
    int present = 0, alone = 0;
};
inline Readings CountReadings(const Plane& plane, const Glyph& g) {
    const std::vector<std::pair<int, int>> places = Places(plane, g);
    const long blank = BlankDots(g);
    Readings readings;
    readings.present = static_cast<int>(places.size());
    for (const auto& [top, left] : places)
        readings.alone += Holds(plane, top, left, g, Reading::Alone, blank) ? 1 : 0;
    return readings;
}

}  // namespace media_glyphs
