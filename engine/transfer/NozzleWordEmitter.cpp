#include "engine/transfer/NozzleWordEmitter.h"

#include <cstring>

#include "engine/transfer/TransposeTile.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool Aligned16(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 15) == 0; }

// 64 bytes from the tile to the band.
void Copy64(uint8_t* dst, const uint8_t* src) {
#if defined(__x86_64__)
    if (Aligned16(dst)) {
        for (int i = 0; i < 4; ++i)
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst) + i,
                             _mm_load_si128(reinterpret_cast<const __m128i*>(src) + i));
        return;
    }
#endif
    std::memcpy(dst, src, 64);
}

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

void NozzleWordEmitter::Emit(const uint8_t* tile, std::size_t firstGroup, int groups,
                             int firstColumn, int columns) const {
    if (m_layout.form == NozzleUnitForm::Pair)
        EmitPairs(tile, firstGroup, groups, firstColumn, columns);
    else
        EmitSingle(tile, firstGroup, groups, firstColumn, columns);
}

void NozzleWordEmitter::EmitSingle(const uint8_t* tile, std::size_t firstGroup, int groups,
                                   int firstColumn, int columns) const {
    for (int c = 0; c < columns; ++c) {
        const int position = m_layout.PositionOfColumn(firstColumn + c);
        if (position < 0) continue;
        uint8_t* dst = PositionStart(position) + firstGroup;
        const uint8_t* src = tile + static_cast<std::size_t>(c) * kTileGroups;
        if (groups == kTileGroups)
            Copy64(dst, src);
        else
            std::memcpy(dst, src, static_cast<std::size_t>(groups));
    }
}

// Tile byte g of a column is byte g % U of slot g / U's unit; a pixel's
// position holds unit 2s (low-order bit, odd column) and 2s + 1 (high-order
// bit, even column). firstGroup and groups are whole units.
void NozzleWordEmitter::EmitPairs(const uint8_t* tile, std::size_t firstGroup, int groups,
                                  int firstColumn, int columns) const {
    const int unitBytes = m_layout.BytesPerUnit();
    for (int c = 0; c + 1 < columns; c += 2) {
        const int position = m_layout.PositionOfColumn(firstColumn + c);
        if (position < 0) continue;
        uint8_t* dst = PositionStart(position) + 2 * firstGroup;
        const uint8_t* high = tile + static_cast<std::size_t>(c) * kTileGroups;
        const uint8_t* low = high + kTileGroups;
#if defined(__x86_64__)
        if (groups == kTileGroups) {
            Interleave64(dst, low, high, unitBytes);
            continue;
        }
#endif
        for (int g = 0; g < groups; g += unitBytes) {
            std::memcpy(dst + 2 * g, low + g, static_cast<std::size_t>(unitBytes));
            std::memcpy(dst + 2 * g + unitBytes, high + g, static_cast<std::size_t>(unitBytes));
        }
    }
}

void NozzleWordEmitter::Finish() const {
#if defined(__x86_64__)
    _mm_sfence();
#endif
}
