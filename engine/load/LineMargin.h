#pragma once

#include <cstdint>

// The blank (zero) bytes at the left and at the right of the rows of one
// loaded band. A fully blank band has both equal to the row's bytes.
struct LineMargin {
    int32_t left = 0;
    int32_t right = 0;
};
