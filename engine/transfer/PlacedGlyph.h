#pragma once

// A block (a label, a number, a digit) a test pattern copied into a
// channel's band rows, as it was placed: the band row each of its rows took
// (-1: none, off the head or the band), the byte of the row its rows start
// at, and its bytes. A sweep of the patterns reads from these where every
// glyph stands on the media and what it must show there.

#include <vector>

struct PlacedGlyph {
    int channel = 0;
    long firstByte = 0;  // absolute byte of a band row
    int bytesPerRow = 0;
    std::vector<int> rows;             // band row of each glyph row
    std::vector<unsigned char> bytes;  // rows.size() x bytesPerRow
};
