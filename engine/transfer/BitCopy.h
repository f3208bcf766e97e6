#pragma once

// Copies of bit runs between rows whose bits count from the most significant
// bit of the first byte. A negative bit offset counts back from the pointer.
// Destination bits outside the run keep their values; a count of 0 (or less)
// copies nothing.

#include <cstdint>

void CopyBits(const unsigned char* src, int64_t srcBit, unsigned char* dst, int64_t dstBit,
              int64_t count);

// The two paths CopyBits chooses between; both give the same bits as the
// other for any offsets they accept.
// Offsets that agree modulo 8: whole bytes between the two edge bytes.
void CopyBitsAligned8(const unsigned char* src, int64_t srcBit, unsigned char* dst,
                      int64_t dstBit, int64_t count);
// Any offsets: eight destination bytes at a time from a shifted window of
// the source.
void CopyBitsShifted(const unsigned char* src, int64_t srcBit, unsigned char* dst, int64_t dstBit,
                     int64_t count);
