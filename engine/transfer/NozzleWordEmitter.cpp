#include "engine/transfer/NozzleWordEmitter.h"

#include <cstring>

#include "engine/transfer/TransposeTile.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool Aligned16(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 15) == 0; }

#if defined(__x86_64__)
void Store16(uint8_t* dst, __m128i v, bool stream) {
    if (stream)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst), v);
    else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
}

// 64 bytes of a pixel's low (odd column) and high (even column) units,
// interleaved unit by unit into 128 bytes.
void Interleave64(uint8_t* dst, const uint8_t* low, const uint8_t* high, int unitBytes) {
    const bool stream = Aligned16(dst);
    for (int i = 0; i < 4; ++i) {
        const __m128i l = _mm_load_si128(reinterpret_cast<const __m128i*>(low) + i);
        const __m128i h = _mm_load_si128(reinterpret_cast<const __m128i*>(high) + i);
        if (unitBytes == 4) {
            Store16(dst + 32 * i, _mm_unpacklo_epi32(l, h), stream);
            Store16(dst + 32 * i + 16, _mm_unpackhi_epi32(l, h), stream);
        } else {
            Store16(dst + 32 * i, _mm_unpacklo_epi64(l, h), stream);
            Store16(dst + 32 * i + 16, _mm_unpackhi_epi64(l, h), stream);
        }
    }
}
#endif

}  // namespace

NozzleWordEmitter::NozzleWordEmitter(const NozzleWordLayout& layout, uint8_t* band)
    : m_layout(layout), m_band(band), m_positionBytes(layout.PositionBytes()) {}

uint8_t* NozzleWordEmitter::PositionStart(int position) const {
    return m_band + static_cast<std::size_t>(position) * m_positionBytes;
}

void NozzleWordEmitter::Emit(const uint8_t* const* tiles, int count, std::size_t firstGroup,
                             int lastGroups, int firstColumn, int columns) const {
    const bool pairs = m_layout.form == NozzleUnitForm::Pair;
    // A Pair position takes both columns of a pixel: twice the bytes per group.
    const std::size_t scale = pairs ? 2 : 1;
    const int step = pairs ? 2 : 1;
    // Without interleave consecutive carried columns sit in consecutive
    // positions (backwards in reverse): no lookup per column.
    const bool plain = !m_layout.interleave;
    const int first = plain ? m_layout.PositionOfColumn(firstColumn) : 0;
    const int direction = m_layout.reverse ? -1 : 1;
    for (int c = 0; c + step <= columns; c += step) {
        const int position =
            plain ? first + direction * (c / step) : m_layout.PositionOfColumn(firstColumn + c);
        if (position < 0) continue;
        uint8_t* dst = PositionStart(position) + scale * firstGroup;
        const std::size_t row = static_cast<std::size_t>(c) * kTileGroups;
        for (int t = 0; t < count; ++t) {
            const int groups = t == count - 1 ? lastGroups : kTileGroups;
            uint8_t* at = dst + scale * static_cast<std::size_t>(t) * kTileGroups;
            if (pairs)
                EmitPair(tiles[t], row, at, groups);
            else
                EmitSingle(tiles[t], row, at, groups);
        }
    }
}

// Plain stores: a tile writes one cache line into each of hundreds of
// positions, more than the write-combining buffers of streaming stores
// hold at once; cached lines are written back whole later.
void NozzleWordEmitter::EmitSingle(const uint8_t* tile, std::size_t row, uint8_t* dst,
                                   int groups) const {
    if (groups == kTileGroups)
        std::memcpy(dst, tile + row, kTileGroups);
    else
        std::memcpy(dst, tile + row, static_cast<std::size_t>(groups));
}

// Tile byte g of a column is byte g % U of slot g / U's unit; a pixel's
// position holds unit 2s (low-order bit, odd column) and 2s + 1 (high-order
// bit, even column). Groups are whole units.
void NozzleWordEmitter::EmitPair(const uint8_t* tile, std::size_t row, uint8_t* dst,
                                 int groups) const {
    const int unitBytes = m_layout.BytesPerUnit();
    const uint8_t* high = tile + row;
    const uint8_t* low = high + kTileGroups;
#if defined(__x86_64__)
    if (groups == kTileGroups) {
        Interleave64(dst, low, high, unitBytes);
        return;
    }
#endif
    for (int g = 0; g < groups; g += unitBytes) {
        std::memcpy(dst + 2 * g, low + g, static_cast<std::size_t>(unitBytes));
        std::memcpy(dst + 2 * g + unitBytes, high + g, static_cast<std::size_t>(unitBytes));
    }
}

void NozzleWordEmitter::Finish() const {
#if defined(__x86_64__)
    _mm_sfence();
#endif
}
