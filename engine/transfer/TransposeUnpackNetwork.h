#pragma once

// The unpack network of the movemask kernels, for 128-bit lanes: in[i]
// holds 8 bytes of row i in the low half of each lane; out[k] receives byte
// k of rows 0..15 of each lane. Internal to each kernel's file (compiled for
// its own instruction set), hence the unnamed namespace.

namespace {

template <typename V, typename Ops>
inline void GatherColumnBytes16(const V* in, V* out) {
    V a[8], b[8], c[8];
    for (int i = 0; i < 8; ++i) a[i] = Ops::Lo8(in[2 * i], in[2 * i + 1]);
    for (int j = 0; j < 4; ++j) {
        b[2 * j] = Ops::Lo16(a[2 * j], a[2 * j + 1]);      // bytes 0..3 of rows 4j..4j+3
        b[2 * j + 1] = Ops::Hi16(a[2 * j], a[2 * j + 1]);  // bytes 4..7
    }
    // c[4l + 2half + e]: rows 8l..8l+7, bytes 4half + 2e and 4half + 2e + 1.
    for (int l = 0; l < 2; ++l) {
        for (int half = 0; half < 2; ++half) {
            const V x = b[4 * l + half];
            const V y = b[4 * l + 2 + half];
            c[4 * l + 2 * half] = Ops::Lo32(x, y);
            c[4 * l + 2 * half + 1] = Ops::Hi32(x, y);
        }
    }
    for (int h = 0; h < 4; ++h) {
        out[2 * h] = Ops::Lo64(c[h], c[4 + h]);
        out[2 * h + 1] = Ops::Hi64(c[h], c[4 + h]);
    }
}

}  // namespace
