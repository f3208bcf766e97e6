#include "engine/transfer/BitCopy.h"

#include <cstring>

namespace {

// Floor division by 8 and its remainder, also for negative offsets.
int64_t ByteOf(int64_t bit) { return bit >= 0 ? bit / 8 : -((-bit + 7) / 8); }
int BitIn(int64_t bit) { return static_cast<int>(bit - 8 * ByteOf(bit)); }

uint64_t LoadBigEndian64(const unsigned char* p) {
    uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return __builtin_bswap64(v);
}

void StoreBigEndian64(unsigned char* p, uint64_t v) {
    v = __builtin_bswap64(v);
    std::memcpy(p, &v, sizeof v);
}

// Bits [from, to) of a byte (0 = most significant) set in the mask.
unsigned char SpanMask(int from, int to) {
    return static_cast<unsigned char>((0xFFu >> from) & (0xFFu << (8 - to)));
}

void MergeByte(unsigned char* dst, unsigned char value, unsigned char mask) {
    *dst = static_cast<unsigned char>((*dst & ~mask) | (value & mask));
}

// The 8 source bits that land on a destination byte: src bit `bit` (0..7
// within *src) and the 7 after it.
unsigned char SourceByte(const unsigned char* src, int bit, bool needNext) {
    if (bit == 0) return *src;
    unsigned v = static_cast<unsigned>(*src) << bit;
    if (needNext) v |= static_cast<unsigned>(src[1]) >> (8 - bit);
    return static_cast<unsigned char>(v);
}

}  // namespace

void CopyBitsAligned8(const unsigned char* src, int64_t srcBit, unsigned char* dst,
                      int64_t dstBit, int64_t count) {
    if (count <= 0) return;
    src += ByteOf(srcBit);
    dst += ByteOf(dstBit);
    const int first = BitIn(dstBit);
    if (first + count <= 8) {
        MergeByte(dst, *src, SpanMask(first, first + static_cast<int>(count)));
        return;
    }
    if (first != 0) {
        MergeByte(dst, *src, SpanMask(first, 8));
        ++src;
        ++dst;
        count -= 8 - first;
    }
    const int64_t whole = count / 8;
    std::memcpy(dst, src, static_cast<std::size_t>(whole));
    const int rest = static_cast<int>(count % 8);
    if (rest != 0) MergeByte(dst + whole, src[whole], SpanMask(0, rest));
}

void CopyBitsShifted(const unsigned char* src, int64_t srcBit, unsigned char* dst, int64_t dstBit,
                     int64_t count) {
    if (count <= 0) return;
    // Walk the destination a byte at a time until it is byte-aligned, then
    // eight bytes at a time, then the tail.
    const unsigned char* s = src + ByteOf(srcBit);
    int sb = BitIn(srcBit);
    unsigned char* d = dst + ByteOf(dstBit);
    const int first = BitIn(dstBit);
    if (first != 0) {
        const int take = static_cast<int>(count < 8 - first ? count : 8 - first);
        // Source bits for destination bits [first, first + take).
        const bool next = sb + take > 8;
        const unsigned char v = static_cast<unsigned char>(SourceByte(s, sb, next) >> first);
        MergeByte(d, v, SpanMask(first, first + take));
        count -= take;
        sb += take;
        s += sb / 8;
        sb %= 8;
        ++d;
    }
    if (sb == 0) {
        CopyBitsAligned8(s, 0, d, 0, count);
        return;
    }
    // Destination byte-aligned, source at bit sb (1..7): each 8-byte word of
    // the destination takes 64 source bits from s.
    while (count >= 64 + 8) {
        const uint64_t hi = LoadBigEndian64(s);
        const uint64_t v = (hi << sb) | (static_cast<uint64_t>(s[8]) >> (8 - sb));
        StoreBigEndian64(d, v);
        s += 8;
        d += 8;
        count -= 64;
    }
    while (count >= 8) {
        *d++ = SourceByte(s++, sb, true);
        count -= 8;
    }
    if (count > 0) {
        const bool next = sb + count > 8;
        MergeByte(d, SourceByte(s, sb, next), SpanMask(0, static_cast<int>(count)));
    }
}

void CopyBits(const unsigned char* src, int64_t srcBit, unsigned char* dst, int64_t dstBit,
              int64_t count) {
    if (count <= 0) return;
    if (BitIn(srcBit) == BitIn(dstBit))
        CopyBitsAligned8(src, srcBit, dst, dstBit, count);
    else
        CopyBitsShifted(src, srcBit, dst, dstBit, count);
}
