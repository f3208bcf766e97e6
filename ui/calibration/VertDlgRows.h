#pragma once

// The eight value rows of the vertical calibration dialog (K, C, M, Y, LC,
// LM, W, O): which are shown and what they are called, by head layout. Which
// heads a row stands for is the workbench's vertical box table, box k for
// row k.

#include <array>
#include <string>

#include "ui/calibration/HeadLayoutKeys.h"

struct VertDlgRow {
    std::string caption;
    bool visible = true;
    bool operator==(const VertDlgRow&) const = default;
};

using VertDlgRows = std::array<VertDlgRow, 8>;

VertDlgRows LayoutVertDlgRows(const HeadLayoutKeys& keys, int whiteHeadNoDummy);
