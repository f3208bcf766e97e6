/*
 * Holds the arithmetic that ties plane columns and slots to band positions and units. The sizes
 * build on one another, from units to position bytes to band bytes. PositionOfColumn maps a column
 * to its position and LocateNozzleUnit maps back, so a change to the order in one needs the
 * matching change in the other.
 */
#include "engine/transfer/NozzleWordLayout.h"

namespace {

bool KnownWidth(int w) { return w == 16 || w == 24 || w == 32 || w == 48 || w == 64; }

// Columns making up one band position before interleave and direction: one
// column, or the two columns of a pixel in the Pair form.
int ColumnsPerPosition(const NozzleWordLayout& l) {
    return l.form == NozzleUnitForm::Pair ? 2 : 1;
}

}  // namespace

int NozzleWordLayout::UnitsPerPosition() const {
    return form == NozzleUnitForm::Pair ? 2 * slotCount : slotCount;
}

std::size_t NozzleWordLayout::PositionBytes() const {
    return static_cast<std::size_t>(UnitsPerPosition()) * static_cast<std::size_t>(BytesPerUnit());
}

// Pair and interleave each halve the count: 64 columns give 64, 32 or, with both, 16 positions.
int NozzleWordLayout::Positions() const {
    int p = columns / ColumnsPerPosition(*this);
    return interleave ? p / 2 : p;
}

std::size_t NozzleWordLayout::BandBytes() const {
    return static_cast<std::size_t>(Positions()) * PositionBytes();
}

std::size_t NozzleWordLayout::PlaneRows() const {
    return static_cast<std::size_t>(slotCount) * static_cast<std::size_t>(wordBits);
}

int NozzleWordLayout::PositionOfColumn(int x) const {
    if (x < 0 || x >= columns) return -1;
    int f = 0;  // position in forward order
    if (form == NozzleUnitForm::Pair) {
        const int pixel = x / 2;
        if (interleave) {
            if (pixel % 2 != parity) return -1;
            f = pixel / 2;
        } else {
            f = pixel;
        }
    } else if (!interleave) {
        f = x;
    } else if (bitsPerDot == 2) {
        // Whole pixels: columns 4i + 2 parity and 4i + 2 parity + 1.
        if ((x / 2) % 2 != parity) return -1;
        // Carried pixels close up while their two columns stay side by side: with parity 1,
        // columns 2, 3, 6 and 7 go to 0, 1, 2 and 3.
        f = 2 * (x / 4) + x % 2;
    } else {
        if (x % 2 != parity) return -1;
        f = x / 2;
    }
    // The mirror turns single positions, not pixels, so in the Single form a 2-bit pixel's
    // low-order column then comes before its high-order one.
    return reverse ? Positions() - 1 - f : f;
}

bool NozzleWordLayout::Valid() const {
    if (!KnownWidth(wordBits) || slotCount <= 0 || columns < 0 || columns % 8 != 0) return false;
    if (bitsPerDot != 1 && bitsPerDot != 2) return false;
    if (parity != 0 && parity != 1) return false;
    if (form == NozzleUnitForm::Pair && (bitsPerDot != 2 || (wordBits != 32 && wordBits != 64)))
        return false;
    return true;
}

NozzleUnitForm ChooseNozzleUnitForm(int wordBits, int bitsPerDot, int cards) {
    if (cards < 2 && bitsPerDot == 2 && (wordBits == 32 || wordBits == 64))
        return NozzleUnitForm::Pair;
    return NozzleUnitForm::Single;
}

NozzleWordSource LocateNozzleUnit(const NozzleWordLayout& l, int position, int unit) {
    NozzleWordSource src;
    // Mirroring twice gives the position back, so the same formula undoes the reversal.
    const int f = l.reverse ? l.Positions() - 1 - position : position;
    if (l.form == NozzleUnitForm::Pair) {
        src.slot = unit / 2;
        const int pixel = l.interleave ? 2 * f + l.parity : f;
        // Unit 2s holds the low-order bit (odd column), 2s + 1 the high-order.
        src.column = 2 * pixel + (unit % 2 == 0 ? 1 : 0);
        return src;
    }
    src.slot = unit;
    // For 2-bit dots with parity 1, f = 3 gives column 4 * 1 + 2 + 1 = 7, the column
    // PositionOfColumn sends to 3.
    if (!l.interleave)
        src.column = f;
    else if (l.bitsPerDot == 2)
        src.column = 4 * (f / 2) + 2 * l.parity + f % 2;
    else
        src.column = 2 * f + l.parity;
    return src;
}

std::size_t PaddedStagingPitch(std::size_t rowBytes) {
    if (rowBytes == 0) return 0;
    std::size_t lines = (rowBytes + 63) / 64;
    // 2048 bytes fill 32 lines, which become 33, a pitch of 2112.
    if (lines % 2 == 0) ++lines;
    return lines * 64;
}
