#pragma once

// The eight vertical value boxes of the workbench: which channel each box
// shows and to which heads its value is written, for every head layout; and
// the copies between the boxes and the store's per-head list VerErr.

#include <array>
#include <functional>
#include <vector>

#include "ui/calibration/HeadLayoutKeys.h"

inline constexpr int kVerticalBoxes = 8;

struct VerticalBox {
    int channel = -1;  // shown from this channel's head of group 0; -1: box unused
    std::vector<std::array<int, 2>> heads;  // (channel, group) written from the box
};

using VerticalBoxes = std::array<VerticalBox, kVerticalBoxes>;
using VerticalValues = std::array<int, kVerticalBoxes>;
using VerHeadIndexFn = std::function<int(int channel, int group)>;

// forApply: the layout that Apply writes, which names four more boxes than
// loading does for some layouts of eight groups.
VerticalBoxes LayoutVerticalBoxes(const HeadLayoutKeys& keys, bool forApply);

// Boxes the layout uses take the VerErr value of their channel's group-0 head;
// boxes it does not use, and heads outside VerErr, are left alone.
// With `applyLayout` the boxes of Apply's layout are loaded (the vertical
// calibration dialog shows every box it writes).
void LoadVerticalValues(const HeadLayoutKeys& keys, const std::vector<int>& verErr,
                        const VerHeadIndexFn& headIndex, VerticalValues& boxes,
                        bool applyLayout = false);

// The boxes written into VerErr at every head the layout gives them. Heads no
// box stands for keep their values; the list keeps its length, and grows to
// one entry per head (ColorNo x GroupNo) when it is shorter.
// With `written`, only the boxes it marks are written (the others leave
// their heads as they are).
using VerticalMask = std::array<bool, kVerticalBoxes>;
void ApplyVerticalValues(const HeadLayoutKeys& keys, const VerticalValues& boxes,
                         const VerHeadIndexFn& headIndex, std::vector<int>& verErr,
                         const VerticalMask* written = nullptr);
