/*
 * Reads a band back into plane coordinates, either as a list of set bits or as bits set in a
 * plane. Both ways check the buffers first, then walk the band through ForEachSetBit and ask
 * LocateNozzleUnit for the column and slot behind each set bit. Clear bits are skipped, so they
 * leave no trace in either result.
 */
#include "engine/transfer/NozzleWordInverse.h"

namespace {

// A null band passes only when the layout needs no bytes, as with zero columns.
bool BandFits(const NozzleWordLayout& l, const uint8_t* band, std::size_t bandBytes) {
    return l.Valid() && (band != nullptr || l.BandBytes() == 0) && bandBytes >= l.BandBytes();
}

// Calls visit(position, unit, bit) for every set bit of the band.
template <typename Visit>
void ForEachSetBit(const NozzleWordLayout& l, const uint8_t* band, Visit visit) {
    const int units = l.UnitsPerPosition();
    const int unitBytes = l.BytesPerUnit();
    const std::size_t positionBytes = l.PositionBytes();
    for (int q = 0; q < l.Positions(); ++q) {
        const uint8_t* position = band + static_cast<std::size_t>(q) * positionBytes;
        for (int u = 0; u < units; ++u) {
            // Units are little-endian: byte j holds bits 8j .. 8j + 7.
            const uint8_t* unit = position + static_cast<std::size_t>(u) * unitBytes;
            for (int bit = 0; bit < l.wordBits; ++bit)
                if ((unit[bit / 8] >> (bit % 8)) & 1) visit(q, u, bit);
        }
    }
}

}  // namespace

std::vector<PrintedNozzleBit> ListPrintedNozzleBits(const NozzleWordLayout& l,
                                                    const uint8_t* band, std::size_t bandBytes) {
    std::vector<PrintedNozzleBit> bits;
    if (!BandFits(l, band, bandBytes)) return bits;
    ForEachSetBit(l, band, [&](int q, int u, int bit) {
        const NozzleWordSource src = LocateNozzleUnit(l, q, u);
        bits.push_back({q, u, bit, src.column, src.slot, bit});
    });
    return bits;
}

bool DecodeNozzleWords(const NozzleWordLayout& l, const uint8_t* band, std::size_t bandBytes,
                       uint8_t* stage, std::size_t rowStride, std::size_t stageBytes) {
    if (!BandFits(l, band, bandBytes) || stage == nullptr) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(l.columns) / 8;
    if (rowStride < rowBytes) return false;
    if (rowBytes > 0 && stageBytes < (l.PlaneRows() - 1) * rowStride + rowBytes) return false;
    ForEachSetBit(l, band, [&](int q, int u, int bit) {
        const NozzleWordSource src = LocateNozzleUnit(l, q, u);
        // At W 32, bit 5 of slot 2 is row 69, and column 10 is mask 0x20 of byte 1. The bit is
        // ORed in, so a plane that should show the band's bits alone has to be cleared beforehand.
        const std::size_t row = static_cast<std::size_t>(src.slot) * l.wordBits + bit;
        stage[row * rowStride + static_cast<std::size_t>(src.column) / 8] |=
            static_cast<uint8_t>(0x80 >> (src.column % 8));
    });
    return true;
}

bool IsColumnCarried(const NozzleWordLayout& l, int column) {
    return l.PositionOfColumn(column) >= 0;
}
