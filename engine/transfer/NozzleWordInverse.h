#pragma once

// The way back from nozzle words to the staging plane: which plane column,
// slot and data bit every bit of a band came from. Written straight from
// the layout, one bit at a time and independent of the converter's kernels,
// so tests of the conversion and of later prints use it as their oracle.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/transfer/NozzleWordLayout.h"

// One set bit of a band: band position, unit within the position and bit of
// the unit, with the plane column, slot and data bit it printed.
struct PrintedNozzleBit {
    int position = 0;
    int unit = 0;
    int bit = 0;
    int column = 0;   // plane column
    int slot = 0;     // nozzle slot
    int dataBit = 0;  // data bit c: plane row slot * W + c
};

// Every set bit of the band, in band order. Empty when the band is smaller
// than the layout or the layout is invalid.
std::vector<PrintedNozzleBit> ListPrintedNozzleBits(const NozzleWordLayout& layout,
                                                    const uint8_t* band, std::size_t bandBytes);

// Rebuilds the plane bits the band carries: sets plane row slot * W + c,
// column x, for every set bit; other bits keep their values. False (plane
// untouched) when the layout is invalid or a buffer is too small.
bool DecodeNozzleWords(const NozzleWordLayout& layout, const uint8_t* band,
                       std::size_t bandBytes, uint8_t* stage, std::size_t rowStride,
                       std::size_t stageBytes);

// Whether plane column x is carried by a pass of this layout (interleave
// passes carry only their parity's pixels).
bool IsColumnCarried(const NozzleWordLayout& layout, int column);
