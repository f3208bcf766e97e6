#pragma once

#include <cstddef>

// The row of a table listed by head size (nozzles, ascending) for a head of
// that many nozzles. A head larger than the largest listed one (the 1024-
// and 1280-nozzle heads) takes that head's row: its rows and bands lie in
// the larger head's first nozzles as well, and a head without a row would
// print labels and no pattern. nullptr for an unlisted smaller head.
template <typename Row, std::size_t N>
const Row* HeadSizeRow(const Row (&rows)[N], int headHoleNo) {
    for (const Row& r : rows)
        if (r.headHoleNo == headHoleNo) return &r;
    return headHoleNo > rows[N - 1].headHoleNo ? &rows[N - 1] : nullptr;
}
