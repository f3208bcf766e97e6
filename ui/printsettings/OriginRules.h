#pragma once

// The arithmetic of the origin page: board pulses to millimetres, placing a
// measured medium on a slot, the gaps between media, the corrections of a
// slot and the checks of the origin before it is stored. No widgets here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CGlobalParam;

class OriginRules {
public:
    static constexpr int kSlots = 6;
    using Ints = std::array<int, kSlots>;

    struct Slot {
        int position = 0;
        int width = 0;
        bool clamped = false;  // moved up to MaxOrigin (the far edge kept)
    };

    // A media sensor position reply in millimetres from the print origin.
    static int PositionMm(uint32_t pulses, const CGlobalParam& param);
    static int WidthMm(uint32_t pulses, const CGlobalParam& param);
    // A medium starting before MaxOrigin starts at MaxOrigin, its far edge kept.
    static Slot Place(int position, int width, int maxOrigin);
    // The gap before each medium: 0 for the first, then position i - width
    // (i-1) - position (i-1), a negative gap written as 0.
    static Ints Gaps(const Ints& positions, const Ints& widths);

    // The six corrections of the store, slot 1 first.
    static int AdjustLeft(const CGlobalParam& param, int slot);
    static int AdjustRight(const CGlobalParam& param, int slot);
    static void SetAdjust(CGlobalParam& param, int slot, int left, int right);

    // A store list read as six values (missing entries 0).
    static Ints SixOf(const std::vector<int>& list);
    // Writes the six values over the first six entries (entries beyond stay).
    static void StoreSix(std::vector<int>& list, const Ints& values);

    // The image position list's index for IfTypeset and TypesetStyle, and
    // back.
    static int ImagePosition(int ifTypeset, int typesetStyle);
    static void StoreImagePosition(int index, int& ifTypeset, int& typesetStyle);
};
