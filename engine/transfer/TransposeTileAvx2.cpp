// AVX2 kernel: the SSE2 kernel's network on two lanes at once (rows 0..15 in
// the low lane, 16..31 in the high one), so one movemask gives a column's
// bits of 32 rows (four output bytes). The whole file is compiled for AVX2
// and only called when the processor has it; it includes no shared inline
// code that another file could pick up.

#if defined(__x86_64__)

#pragma GCC target("avx2")

#include <immintrin.h>

#include "engine/transfer/TransposeTile.h"
#include "engine/transfer/TransposePrefetch.h"
#include "engine/transfer/TransposeUnpackNetwork.h"

namespace {

struct Avx2Ops {
    static __m256i Lo8(__m256i a, __m256i b) { return _mm256_unpacklo_epi8(a, b); }
    static __m256i Lo16(__m256i a, __m256i b) { return _mm256_unpacklo_epi16(a, b); }
    static __m256i Hi16(__m256i a, __m256i b) { return _mm256_unpackhi_epi16(a, b); }
    static __m256i Lo32(__m256i a, __m256i b) { return _mm256_unpacklo_epi32(a, b); }
    static __m256i Hi32(__m256i a, __m256i b) { return _mm256_unpackhi_epi32(a, b); }
    static __m256i Lo64(__m256i a, __m256i b) { return _mm256_unpacklo_epi64(a, b); }
    static __m256i Hi64(__m256i a, __m256i b) { return _mm256_unpackhi_epi64(a, b); }
};

__m128i LoadRow8(const TransposeTileArgs& a, std::size_t row, bool present) {
    if (!present) return _mm_setzero_si128();
    return _mm_loadl_epi64(
        reinterpret_cast<const __m128i*>(a.stage + row * a.rowStride + a.firstByte));
}

// Eight bytes of columns (a.bytes is 8); the first of a tile's steps
// prefetches the rows ahead.
void Tile8(const TransposeTileArgs& a, uint8_t* tile, bool prefetch) {
    const std::size_t rows = static_cast<std::size_t>(a.groups) * 8;
    for (std::size_t gi = 0; gi < static_cast<std::size_t>(a.groups); gi += 4) {
        const std::size_t first = gi * 8;
        if (prefetch)
            for (std::size_t p = 0; p < 4; ++p) PrefetchGroupRows(a, gi + p);
        const std::size_t base = a.firstGroup * 8 + first;
        __m256i in[16], col[8];
        for (std::size_t r = 0; r < 16; ++r) {
            const __m128i lo = LoadRow8(a, base + r, first + r < rows);
            const __m128i hi = LoadRow8(a, base + 16 + r, first + 16 + r < rows);
            in[r] = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
        }
        GatherColumnBytes16<__m256i, Avx2Ops>(in, col);
        for (int k = 0; k < 8; ++k) {
            __m256i v = col[k];
            uint8_t* out = tile + static_cast<std::size_t>(8 * k) * kTileGroups + gi;
            for (int m = 0; m < 8; ++m) {
                const auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(v));
                __builtin_memcpy(out + m * kTileGroups, &bits, 4);
                v = _mm256_add_epi8(v, v);
            }
        }
    }
}

}  // namespace

// The tile's columns eight bytes at a time, while the rows' lines stay in
// the cache; a last part of fewer bytes by the plain kernel.
void TransposeTileAvx2(const TransposeTileArgs& a, uint8_t* tile) {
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
