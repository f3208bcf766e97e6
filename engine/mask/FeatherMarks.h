#pragma once

// Marking dot columns into a pair of mask rows: every step shifts the
// column's byte in both rows and sets the mark in one of them, so after 8
// one-bit (or 4 two-bit) steps a byte holds its columns from the high bit
// down.

#include <cstdint>

struct FeatherMarks {
    explicit FeatherMarks(int bitsPerPixel)
        : bits(bitsPerPixel == 2 ? 2 : 1), value(bitsPerPixel == 2 ? 3u : 1u), step(bits) {}

    // Shifts both bytes and marks `on`.
    void Mark(uint8_t& on, uint8_t& off) const {
        on = static_cast<uint8_t>((on << bits) | value);
        off = static_cast<uint8_t>(off << bits);
    }

    int bits;
    unsigned value;
    int step;  // dot columns per mark
};
