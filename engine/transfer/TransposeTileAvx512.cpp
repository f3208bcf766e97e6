// AVX-512 kernel with GFNI: vgf2p8affineqb transposes an 8x8 bit block in
// one instruction. Per group, the 8 rows' cache lines (64 bytes each) are
// loaded whole; an unpack network turns them into 64 blocks, one per byte
// column (8 rows' byte k in one qword), and GFNI transposes each block into
// the group's bytes of 8 columns. The blocks of 64 groups are then turned
// column-major (a byte permute and an 8x8 qword transpose per byte column),
// so that each tile row holds one column's 64 group bytes.
// The whole file is compiled for these instructions and only called when
// the processor has them; it includes no shared inline code but its own.

#if defined(__x86_64__)

#pragma GCC target("avx512f,avx512bw,avx512vbmi,gfni")

#include <immintrin.h>

#include <cstring>

#include "engine/transfer/TransposePrefetch.h"
#include "engine/transfer/TransposeTile.h"

namespace {

// The zero-masked forms keep the compiler from seeing the undefined source
// operand of the plain intrinsics.
inline __m512i Lo8(__m512i a, __m512i b) { return _mm512_maskz_unpacklo_epi8(~0ULL, a, b); }
inline __m512i Hi8(__m512i a, __m512i b) { return _mm512_maskz_unpackhi_epi8(~0ULL, a, b); }
inline __m512i Lo16(__m512i a, __m512i b) { return _mm512_maskz_unpacklo_epi16(0xFFFFFFFFu, a, b); }
inline __m512i Hi16(__m512i a, __m512i b) { return _mm512_maskz_unpackhi_epi16(0xFFFFFFFFu, a, b); }
inline __m512i Lo32(__m512i a, __m512i b) { return _mm512_maskz_unpacklo_epi32(0xFFFF, a, b); }
inline __m512i Hi32(__m512i a, __m512i b) { return _mm512_maskz_unpackhi_epi32(0xFFFF, a, b); }
inline __m512i Permute(__m512i index, __m512i v) {
    return _mm512_maskz_permutexvar_epi8(~0ULL, index, v);
}

// The unpack network on 8 rows (r[0] the group's last row): afterwards each
// qword of r[j] holds byte k of the 8 rows, for the k that ColumnOf gives.
inline void RowsToBlocks(__m512i* r) {
    __m512i a[8], b[8];
    for (int i = 0; i < 4; ++i) {
        a[2 * i] = Lo8(r[2 * i], r[2 * i + 1]);
        a[2 * i + 1] = Hi8(r[2 * i], r[2 * i + 1]);
    }
    for (int i = 0; i < 2; ++i)
        for (int h = 0; h < 2; ++h) {
            b[4 * i + 2 * h] = Lo16(a[4 * i + h], a[4 * i + 2 + h]);
            b[4 * i + 2 * h + 1] = Hi16(a[4 * i + h], a[4 * i + 2 + h]);
        }
    for (int q = 0; q < 4; ++q) {
        r[2 * q] = Lo32(b[q], b[4 + q]);
        r[2 * q + 1] = Hi32(b[q], b[4 + q]);
    }
}

struct Tables {
    int columnOf[8][8];    // byte column of qword e of network output j
    __m512i swapQwordByte; // byte 8q + b <- byte 8b + q
    __m512i lo[3], hi[3];  // qword butterflies for bits 1, 2, 4
};

Tables MakeTables() {
    Tables t{};
    // Label every byte with its column and see where the network puts it.
    alignas(64) uint8_t labels[64];
    for (int k = 0; k < 64; ++k) labels[k] = static_cast<uint8_t>(k);
    __m512i r[8];
    for (__m512i& v : r) v = _mm512_load_si512(labels);
    RowsToBlocks(r);
    for (int j = 0; j < 8; ++j) {
        alignas(64) uint8_t out[64];
        _mm512_store_si512(out, r[j]);
        for (int e = 0; e < 8; ++e) t.columnOf[j][e] = out[8 * e];
    }
    alignas(64) uint8_t swap[64];
    for (int b = 0; b < 8; ++b)
        for (int c = 0; c < 8; ++c) swap[8 * b + c] = static_cast<uint8_t>(8 * c + b);
    t.swapQwordByte = _mm512_load_si512(swap);
    for (int stage = 0; stage < 3; ++stage) {
        const int s = 1 << stage;
        alignas(64) long long lo[8], hi[8];
        for (int j = 0; j < 8; ++j) {
            lo[j] = (j & s) == 0 ? j : 8 + j - s;
            hi[j] = (j & s) == 0 ? j + s : 8 + j;
        }
        t.lo[stage] = _mm512_load_si512(lo);
        t.hi[stage] = _mm512_load_si512(hi);
    }
    return t;
}

// v[i] qword j <-> v[j] qword i.
inline void TransposeQwords(__m512i* v, const Tables& t) {
    for (int stage = 0; stage < 3; ++stage) {
        const int s = 1 << stage;
        for (int i = 0; i < 8; ++i) {
            if ((i & s) != 0) continue;
            const __m512i a = v[i];
            const __m512i b = v[i | s];
            v[i] = _mm512_permutex2var_epi64(a, t.lo[stage], b);
            v[i | s] = _mm512_permutex2var_epi64(a, t.hi[stage], b);
        }
    }
}

}  // namespace

void TransposeTileAvx512Gfni(const TransposeTileArgs& a, uint8_t* tile) {
    static const Tables t = MakeTables();
    // Column m of a block is bit 7 - m of each row byte: GFNI byte m selects
    // it; with the rows loaded last first, bit r of the result is row r.
    const __m512i select = _mm512_set1_epi64(0x0102040810204080LL);
    const __mmask64 bytes = a.bytes >= 64 ? ~0ULL : (1ULL << a.bytes) - 1;
    const std::size_t stride = a.rowStride;
    // blocks[k][gi]: group gi's bytes of columns 8k .. 8k + 7.
    alignas(64) uint64_t blocks[kTileByteColumns][kTileGroups];
    const int batches = (a.groups + 7) / 8;
    for (int gi = 0; gi < a.groups; ++gi) {
        PrefetchGroupRows(a, static_cast<std::size_t>(gi));
        const uint8_t* rows =
            a.stage + (a.firstGroup + static_cast<std::size_t>(gi)) * 8 * stride + a.firstByte;
        __m512i r[8];
        for (int i = 0; i < 8; ++i)
            r[i] = _mm512_maskz_loadu_epi8(bytes, rows + static_cast<std::size_t>(7 - i) * stride);
        RowsToBlocks(r);
        for (int j = 0; j < 8; ++j) {
            alignas(64) uint64_t q[8];
            _mm512_store_si512(q, _mm512_gf2p8affine_epi64_epi8(select, r[j], 0));
            for (int e = 0; e < 8; ++e) blocks[t.columnOf[j][e]][gi] = q[e];
        }
    }
    // Groups up to the batch's end that the tile lacks read as blank.
    for (int gi = a.groups; gi < 8 * batches; ++gi)
        for (int k = 0; k < a.bytes; ++k) blocks[k][gi] = 0;
    for (int k = 0; k < a.bytes; ++k) {
        __m512i v[8];
        for (int gh = 0; gh < 8; ++gh)
            v[gh] = gh < batches ? Permute(t.swapQwordByte,
                                                           _mm512_load_si512(&blocks[k][8 * gh]))
                                 : _mm512_setzero_si512();
        TransposeQwords(v, t);  // v[m]: column 8k + m, groups 0 .. 63
        for (int m = 0; m < 8; ++m)
            _mm512_store_si512(tile + static_cast<std::size_t>(8 * k + m) * kTileGroups, v[m]);
    }
}

#endif
