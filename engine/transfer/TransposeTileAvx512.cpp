// AVX-512 kernel with GFNI: vgf2p8affineqb transposes an 8x8 bit block in
// one instruction. Per group, one gather brings 8 bytes of each of its 8
// rows into a register, a byte permute turns that into 8 blocks (one per
// column byte) and GFNI transposes each block; two 8x8 qword transposes and
// byte permutes then put a whole tile row (64 groups) into one register.
// The whole file is compiled for these instructions and only called when
// the processor has them; it includes no shared inline code.

#if defined(__x86_64__)

#pragma GCC target("avx512f,avx512bw,avx512vbmi,gfni")

#include <immintrin.h>

#include "engine/transfer/TransposeTile.h"

namespace {

// Index vectors for _mm512_permutexvar_epi8 / _mm512_permutex2var_epi64.
struct Indexes {
    __m512i rowsToBlocks;  // qword a = row a's 8 bytes -> qword b, byte 7 - a = row a's byte b
    __m512i swapQwordByte; // byte 8q + b <- byte 8b + q
    __m512i lo[3], hi[3];  // qword butterflies for bits 1, 2, 4
};

Indexes MakeIndexes() {
    alignas(64) uint8_t pre[64], swap[64];
    for (int b = 0; b < 8; ++b)
        for (int c = 0; c < 8; ++c) {
            pre[8 * b + c] = static_cast<uint8_t>(8 * (7 - c) + b);
            swap[8 * b + c] = static_cast<uint8_t>(8 * c + b);
        }
    Indexes ix;
    ix.rowsToBlocks = _mm512_load_si512(pre);
    ix.swapQwordByte = _mm512_load_si512(swap);
    for (int stage = 0; stage < 3; ++stage) {
        const int s = 1 << stage;
        alignas(64) long long lo[8], hi[8];
        for (int j = 0; j < 8; ++j) {
            lo[j] = (j & s) == 0 ? j : 8 + j - s;
            hi[j] = (j & s) == 0 ? j + s : 8 + j;
        }
        ix.lo[stage] = _mm512_load_si512(lo);
        ix.hi[stage] = _mm512_load_si512(hi);
    }
    return ix;
}

// A byte permute; the zero-masked form keeps the compiler from seeing an
// undefined source operand.
inline __m512i Permute(__m512i index, __m512i v) {
    return _mm512_maskz_permutexvar_epi8(~0ULL, index, v);
}

// v[i] qword j <-> v[j] qword i.
inline void TransposeQwords(__m512i* v, const Indexes& ix) {
    for (int stage = 0; stage < 3; ++stage) {
        const int s = 1 << stage;
        for (int i = 0; i < 8; ++i) {
            if ((i & s) != 0) continue;
            const __m512i a = v[i];
            const __m512i b = v[i | s];
            v[i] = _mm512_permutex2var_epi64(a, ix.lo[stage], b);
            v[i | s] = _mm512_permutex2var_epi64(a, ix.hi[stage], b);
        }
    }
}

}  // namespace

void TransposeTileAvx512Gfni(const TransposeTileArgs& a, uint8_t* tile) {
    if (a.bytes != 8) {
        TransposeTileScalar(a, tile);
        return;
    }
    static const Indexes ix = MakeIndexes();
    // Column m of a block is bit 7 - m of each row byte: GFNI byte m selects it.
    const __m512i select = _mm512_set1_epi64(0x0102040810204080LL);
    const auto stride = static_cast<long long>(a.rowStride);
    const __m512i rowOffsets = _mm512_set_epi64(7 * stride, 6 * stride, 5 * stride, 4 * stride,
                                                3 * stride, 2 * stride, stride, 0);
    // scratch[8 gh + cl]: qword c_hi, byte g_lo of groups 8 gh .., column c_lo.
    alignas(64) uint8_t scratch[64 * 64];
    const int batches = (a.groups + 7) / 8;
    for (int gh = 0; gh < batches; ++gh) {
        __m512i v[8];
        for (int gl = 0; gl < 8; ++gl) {
            const int g = 8 * gh + gl;
            if (g >= a.groups) {
                v[gl] = _mm512_setzero_si512();
                continue;
            }
            const uint8_t* base =
                a.stage + (a.firstGroup + static_cast<std::size_t>(g)) * 8 * a.rowStride + a.firstByte;
            __m512i z = _mm512_mask_i64gather_epi64(_mm512_setzero_si512(), 0xFF, rowOffsets, base, 1);
            z = Permute(ix.rowsToBlocks, z);
            z = _mm512_gf2p8affine_epi64_epi8(select, z, 0);  // qword b: byte m = column 8b + m
            v[gl] = Permute(ix.swapQwordByte, z);  // qword m, byte b
        }
        TransposeQwords(v, ix);  // v[m]: qword g_lo, byte b
        for (int cl = 0; cl < 8; ++cl)
            _mm512_store_si512(scratch + 64 * (8 * gh + cl),
                               Permute(ix.swapQwordByte, v[cl]));
    }
    for (int gh = batches; gh < 8; ++gh)
        for (int cl = 0; cl < 8; ++cl)
            _mm512_store_si512(scratch + 64 * (8 * gh + cl), _mm512_setzero_si512());
    for (int cl = 0; cl < 8; ++cl) {
        __m512i w[8];
        for (int gh = 0; gh < 8; ++gh) w[gh] = _mm512_load_si512(scratch + 64 * (8 * gh + cl));
        TransposeQwords(w, ix);  // w[c_hi]: qword g_hi, byte g_lo
        for (int ch = 0; ch < 8; ++ch)
            _mm512_store_si512(tile + static_cast<std::size_t>(8 * ch + cl) * kTileGroups, w[ch]);
    }
}

#endif
