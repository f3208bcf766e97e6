/*
 * Works out the numbers of the origin page from values handed in and keeps no state of its own:
 * sensor pulses become whole millimetres, a measured medium is placed against the lowest origin,
 * and gaps follow from positions and widths. Corrections are reached through one table of member
 * pointers, so a slot number is checked before it indexes the table. The remaining functions
 * translate between stored lists or flag pairs and the page's values.
 */
#include "ui/printsettings/OriginRules.h"

#include <cmath>

#include "config/CGlobalParam.h"

namespace {

// The corrections of slots 1..6, left and right.
constexpr int CGlobalParam::*kAdjust[OriginRules::kSlots][2] = {
    {&CGlobalParam::AdjustLeft, &CGlobalParam::AdjustRight},
    {&CGlobalParam::AdjustLeft2, &CGlobalParam::AdjustRight2},
    {&CGlobalParam::AdjustLeft3, &CGlobalParam::AdjustRight3},
    {&CGlobalParam::AdjustLeft4, &CGlobalParam::AdjustRight4},
    {&CGlobalParam::AdjustLeft5, &CGlobalParam::AdjustRight5},
    {&CGlobalParam::AdjustLeft6, &CGlobalParam::AdjustRight6},
};

// Slots count from 1 while kAdjust counts from 0, so slot - 1 is a valid index only after this
// check.
bool ValidSlot(int slot) { return slot >= 1 && slot <= OriginRules::kSlots; }

}  // namespace

int OriginRules::PositionMm(uint32_t pulses, const CGlobalParam& p) {
    // The product is cut to whole millimetres before the offsets come in: 1000 pulses at 0.0258
    // give 25, and with MediaSensorToUvDist 40 and SensorToUvDist 100 the result is 85.
    return static_cast<int>(std::trunc(pulses * p.MmPerPulseX)) - p.MediaSensorToUvDist + p.SensorToUvDist;
}

int OriginRules::WidthMm(uint32_t pulses, const CGlobalParam& p) {
    return static_cast<int>(std::trunc(pulses * p.MmPerPulseX));
}

OriginRules::Slot OriginRules::Place(int position, int width, int maxOrigin) {
    // Position 10 and width 100 with maxOrigin 30 give position 30 and width 80, so the far edge
    // stays at 110.
    if (position < maxOrigin) return {maxOrigin, position + width - maxOrigin, true};
    return {position, width, false};
}

OriginRules::Ints OriginRules::Gaps(const Ints& positions, const Ints& widths) {
    Ints gaps{};
    // Positions 0 and 300 with a first width of 200 give gap 100; a second medium at 150 would
    // overlap and gives 0.
    for (int i = 1; i < kSlots; ++i) gaps[i] = std::max(0, positions[i] - widths[i - 1] - positions[i - 1]);
    return gaps;
}

int OriginRules::AdjustLeft(const CGlobalParam& p, int slot) {
    return ValidSlot(slot) ? p.*kAdjust[slot - 1][0] : 0;
}

int OriginRules::AdjustRight(const CGlobalParam& p, int slot) {
    return ValidSlot(slot) ? p.*kAdjust[slot - 1][1] : 0;
}

void OriginRules::SetAdjust(CGlobalParam& p, int slot, int left, int right) {
    if (!ValidSlot(slot)) return;
    p.*kAdjust[slot - 1][0] = left;
    p.*kAdjust[slot - 1][1] = right;
}

OriginRules::Ints OriginRules::SixOf(const std::vector<int>& list) {
    Ints values{};
    for (std::size_t i = 0; i < values.size() && i < list.size(); ++i) values[i] = list[i];
    return values;
}

void OriginRules::StoreSix(std::vector<int>& list, const Ints& values) {
    // The list only grows here, which keeps the writes below within its bounds.
    if (list.size() < values.size()) list.resize(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) list[i] = values[i];
}

int OriginRules::ImagePosition(int ifTypeset, int typesetStyle) {
    if (ifTypeset != 1) return 0;
    // The pair 1 and 0 falls through to index 0, which StoreImagePosition writes back as 0 and 0.
    if (typesetStyle == -1) return 2;
    return typesetStyle == 1 ? 1 : 0;
}

void OriginRules::StoreImagePosition(int index, int& ifTypeset, int& typesetStyle) {
    switch (index) {
        case 1:
            ifTypeset = 1;
            typesetStyle = 1;
            break;
        case 2:
            ifTypeset = 1;
            typesetStyle = -1;
            break;
        default:
            ifTypeset = 0;
            typesetStyle = 0;
            break;
    }
}
