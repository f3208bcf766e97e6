#pragma once

// The row captions of the horizontal value panels for a head layout: rows
// 0-3 are always K, C, M, Y; rows 4-7 name the extra channels the layout
// puts there.

#include <array>
#include <string>

#include "ui/calibration/HeadLayoutKeys.h"

struct RowCaption {
    std::string text;
    bool visible = true;
    bool operator==(const RowCaption&) const = default;
};

using RowCaptions = std::array<RowCaption, 8>;

RowCaptions HoriPanelRowCaptions(const HeadLayoutKeys& keys);
