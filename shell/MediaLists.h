#pragma once

// The store's lists by medium (paper widths, the gaps between copies): how
// many media the machine holds, and an item of a list that may be shorter
// (0 past its end).

#include <vector>

inline constexpr int kMedia = 6;

inline int ListAt(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : 0;
}
