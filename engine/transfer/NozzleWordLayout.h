#pragma once

// The shape of one pass's nozzle words: what the board receives for a band.
//
// Staging plane (the converter's input). One row per pair of nozzle slot s
// and data bit c: row s * W + c, rows `rowStride` bytes apart. Column x of a
// row is bit 7 - x % 8 of byte x / 8 (most significant bit first). With 2
// bits per dot, pixel p is columns 2p (high-order bit) and 2p + 1 (low).
//
// Band (the output). A sequence of positions; a position is
// UnitsPerPosition() consecutive units; a unit is one little-endian W-bit
// word (24 and 48 bits as 3 and 6 bytes). Bit c of unit s of a position is
// the plane's bit at that position's column in row s * W + c. So byte b of a
// position is built from plane rows 8b .. 8b + 7, row 8b + r giving bit r.
//
// Forms:
//  - Single: one position per column (1-bit dots, or 2-bit dots taken as
//    single bits: even columns the high-order, odd the low-order bit).
//  - Pair (W 32 and 64 with 2-bit dots): one position per pixel, two units
//    per slot: unit 2s the low-order bit, unit 2s + 1 the high-order bit.
// Interleave: a pass prints only the pixels of its parity (g_nInterleavePass
// & 1): every other column for 1-bit dots, every other pixel (both of its
// bits) for 2-bit dots, in either form. Half the positions.
// Reverse: the band starts with the last position of the pass and runs
// backwards; units within a position keep their slot order.

#include <cstddef>
#include <cstdint>

enum class NozzleUnitForm { Single, Pair };

struct NozzleWordLayout {
    int wordBits = 32;      // W: 16, 24, 32, 48 or 64
    int slotCount = 0;      // S: units per position (per pixel pair in the Pair form),
                            // after SlotsPerPosition()
    int columns = 0;        // n: the pass's columns (m_nPrintColumns), a multiple of 8
    int bitsPerDot = 1;     // 1 or 2
    NozzleUnitForm form = NozzleUnitForm::Single;
    bool reverse = false;   // m_nDirection != 1
    bool interleave = false;
    int parity = 0;         // interleave: 0 even pass, 1 odd pass

    // Bytes of one unit: W / 8.
    int BytesPerUnit() const { return wordBits / 8; }
    // Units of one position: S, or 2S in the Pair form.
    int UnitsPerPosition() const;
    // Bytes of one position.
    std::size_t PositionBytes() const;
    // Positions of the band: n, n / 2 (Pair, or interleave), n / 4 (both).
    int Positions() const;
    // Bytes the band receives: Positions() x PositionBytes().
    std::size_t BandBytes() const;
    // Plane rows the transposition reads: S x W.
    std::size_t PlaneRows() const;
    // The band position that carries plane column x (for the Pair form the
    // position of x's pixel), or -1 when this pass does not carry it.
    int PositionOfColumn(int column) const;
    // Whether the converter accepts the layout (widths, form, dot bits,
    // columns a non-negative multiple of 8 (of 16 for 2-bit interleave),
    // slotCount > 0).
    bool Valid() const;
};

// The unit form a job's conversion uses: Pair for 2-bit dots at W 32 and 64
// on one card; Single otherwise. Two cards always send single bits, with
// whole pixels per interleave pass.
NozzleUnitForm ChooseNozzleUnitForm(int wordBits, int bitsPerDot, int cards);

// The column of the plane that band position q carries for slot unit
// `unit` (0 .. UnitsPerPosition() - 1), and the slot that unit belongs to.
struct NozzleWordSource {
    int column = 0;  // plane column (bit index within the row)
    int slot = 0;    // nozzle slot s: rows s * W .. s * W + W - 1
};
NozzleWordSource LocateNozzleUnit(const NozzleWordLayout& layout, int position, int unit);

// A staging row pitch for rows of `rowBytes` used bytes: a whole number of
// cache lines, odd so that rows never sit a multiple of 4 KiB apart (reads
// of rows 2048 bytes apart alias in the cache). Never smaller than rowBytes.
std::size_t PaddedStagingPitch(std::size_t rowBytes);
