#pragma once

// The random dot fills the pass masks are built from, and the packing of a
// byte-per-dot mask into a plane of bits.

#include <cstdint>

#include "engine/mask/ScratchMask.h"

// Seeds the program's generator with `seed` and places `quota` dots (up to
// two more) in each row from startRow to endRow - 1: no drawn dot completes
// three set dots in its column, and in the rows from 3 to endRow - 3 a drawn
// dot takes its unset left (from dot 2 on) and right neighbours with it.
// Rows outside the mask are skipped. A row whose dots cannot all be placed
// ends after 64 draws per dot of the row.
void FillRandomMask(ScratchMask& mask, unsigned seed, int quota, int endRow, int startRow);

// The same fill over rows 0..rows-1, never setting a dot that is set in
// `exclusion`. Nothing is done unless both masks have the same size.
void FillRandomMaskExcluding(const ScratchMask& exclusion, ScratchMask& mask, unsigned seed,
                             int quota, int rows);

// ORs the mask into a plane of planeRows rows of rowBytes bytes, most
// significant bit first; with two bits per dot a dot sets both bits of its
// pair. Dots and rows beyond the plane are left out; any other bits per dot
// writes nothing.
void PackMaskBits(const ScratchMask& mask, uint8_t* plane, int planeRows, int rowBytes,
                  int bitsPerDot);

// A percentage draw: 1..100 from the next random value.
int DrawPercent();
