#pragma once

// The colour header over the workbench's eight vertical value boxes: each
// column's caption, colours (written 0xBBGGRR as the settings keep colours)
// and whether its box takes a value, by head layout.

#include <array>
#include <string>

#include "ui/calibration/HeadLayoutKeys.h"

struct VerticalHeaderCell {
    std::string text;
    unsigned textColour = 0;
    unsigned background = 0;
    bool enabled = false;
    bool operator==(const VerticalHeaderCell&) const = default;
};

using VerticalHeaderCells = std::array<VerticalHeaderCell, 8>;

VerticalHeaderCells LayoutVerticalHeader(const HeadLayoutKeys& keys, int whiteHeadNoDummy);
