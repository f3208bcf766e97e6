#pragma once

// The bytes of a channel's band rows that may hold ink of a draw extent:
// every dot a channel draws is noted in its extent (which the job's size
// rests on), and the rows are many times wider than the ink, so that a
// judge need read no byte outside these.

#include <algorithm>
#include <utility>

#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/DrawExtent.h"

// [first, last) bytes of the row; empty when the extent holds no ink.
inline std::pair<long, long> InkedBytes(const CDataTransfer& ch, const DrawExtent& e) {
    if (!e.Inked()) return {0, 0};
    const long base = 8L * ch.m_nImageStart + ch.DrawShift();
    const long first = std::clamp<long>((e.firstBit + base) / 8, 0, ch.m_nRowBytes);
    const long last = std::clamp<long>((e.lastBit + base) / 8 + 1, first, ch.m_nRowBytes);
    return {first, last};
}
