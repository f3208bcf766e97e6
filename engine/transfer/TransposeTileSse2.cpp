// SSE2 kernel: byte k of 16 rows gathered into one register by an unpack
// network, then one movemask per column gives that column's bits of the 16
// rows (two output bytes) at once.

#if defined(__x86_64__)

#include <immintrin.h>

#include "engine/transfer/TransposeTile.h"
#include "engine/transfer/TransposePrefetch.h"
#include "engine/transfer/TransposeUnpackNetwork.h"

namespace {

struct Sse2Ops {
    static __m128i Lo8(__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); }
    static __m128i Lo16(__m128i a, __m128i b) { return _mm_unpacklo_epi16(a, b); }
    static __m128i Hi16(__m128i a, __m128i b) { return _mm_unpackhi_epi16(a, b); }
    static __m128i Lo32(__m128i a, __m128i b) { return _mm_unpacklo_epi32(a, b); }
    static __m128i Hi32(__m128i a, __m128i b) { return _mm_unpackhi_epi32(a, b); }
    static __m128i Lo64(__m128i a, __m128i b) { return _mm_unpacklo_epi64(a, b); }
    static __m128i Hi64(__m128i a, __m128i b) { return _mm_unpackhi_epi64(a, b); }
};

// 8 bytes of a plane row, or zeros for a row beyond the tile's groups.
__m128i LoadRow8(const TransposeTileArgs& a, std::size_t row, bool present) {
    if (!present) return _mm_setzero_si128();
    return _mm_loadl_epi64(
        reinterpret_cast<const __m128i*>(a.stage + row * a.rowStride + a.firstByte));
}

// Eight bytes of columns (a.bytes is 8); the first of a tile's steps
// prefetches the rows ahead.
void Tile8(const TransposeTileArgs& a, uint8_t* tile, bool prefetch) {
    const std::size_t rows = static_cast<std::size_t>(a.groups) * 8;
    for (std::size_t gi = 0; gi < static_cast<std::size_t>(a.groups); gi += 2) {
        const std::size_t first = gi * 8;
        if (prefetch)
            for (std::size_t p = 0; p < 2; ++p) PrefetchGroupRows(a, gi + p);
        __m128i in[16], col[8];
        for (std::size_t r = 0; r < 16; ++r)
            in[r] = LoadRow8(a, a.firstGroup * 8 + first + r, first + r < rows);
        GatherColumnBytes16<__m128i, Sse2Ops>(in, col);
        for (int k = 0; k < 8; ++k) {
            __m128i v = col[k];
            uint8_t* out = tile + static_cast<std::size_t>(8 * k) * kTileGroups + gi;
            for (int m = 0; m < 8; ++m) {
                const auto bits = static_cast<uint16_t>(_mm_movemask_epi8(v));
                __builtin_memcpy(out + m * kTileGroups, &bits, 2);
                v = _mm_add_epi8(v, v);
            }
        }
    }
}

}  // namespace

// The tile's columns eight bytes at a time, while the rows' lines stay in
// the cache; a last part of fewer bytes by the plain kernel.
void TransposeTileSse2(const TransposeTileArgs& a, uint8_t* tile) {
    TransposeTileArgs part = a;
    for (int k = 0; k < a.bytes; k += 8) {
        part.firstByte = a.firstByte + static_cast<std::size_t>(k);
        part.bytes = a.bytes - k < 8 ? a.bytes - k : 8;
        uint8_t* out = tile + static_cast<std::size_t>(8 * k) * kTileGroups;
        if (part.bytes == 8)
            Tile8(part, out, k == 0);
        else
            TransposeTileScalar(part, out);
    }
}

#endif
