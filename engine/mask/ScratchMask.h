/*
 * Keeps a grid of dots in one vector, with IsSet checking bounds on reads and At leaving that to
 * the caller.
 */
#pragma once

// A mask being built: one byte per dot (0 or 1), row after row.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ScratchMask {
    // Members initialise in declaration order, so dots is sized from the clamped width and rows; a
    // negative size gives an empty mask.
    ScratchMask(int dotsPerRow, int rowCount)
        : width(dotsPerRow < 0 ? 0 : dotsPerRow),
          rows(rowCount < 0 ? 0 : rowCount),
          dots(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), 0) {}

    bool Inside(int row, int dot) const {
        return row >= 0 && row < rows && dot >= 0 && dot < width;
    }
    // Dots outside the mask read as unset.
    bool IsSet(int row, int dot) const { return Inside(row, dot) && At(row, dot) != 0; }
    uint8_t& At(int row, int dot) { return dots[Index(row, dot)]; }
    uint8_t At(int row, int dot) const { return dots[Index(row, dot)]; }
    bool SameSize(const ScratchMask& other) const {
        return width == other.width && rows == other.rows;
    }

    int width;
    int rows;
    std::vector<uint8_t> dots;

private:
    // Row 2, dot 3 of a mask 10 wide is element 23.
    std::size_t Index(int row, int dot) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(dot);
    }
};
