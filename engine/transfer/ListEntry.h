#pragma once

// The model's lists (MergeBit, the layout lists) may be shorter than a head
// count asks: an item past the end reads as the type's zero.

#include <cstddef>
#include <vector>

template <typename T>
T Entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : T{};
}

// A MergeBit data bit from here on belongs to the second output card.
inline constexpr int kSecondCardBit = 32;
