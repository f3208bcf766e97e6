/*
 * Fills the state's lower, upper and reference nozzle ranges from a table row picked by head size.
 */
#include "testprint/VernierScaleState.h"

#include <algorithm>

#include "testprint/HeadSizeRow.h"

namespace {

struct ScaleRows {
    int headHoleNo;
    int lower[2], upper[2], ref[2];
};

constexpr ScaleRows kScaleRows[] = {
    {128, {5, 20}, {30, 45}, {10, 40}},
    {256, {24, 48}, {72, 96}, {36, 84}},
    {320, {24, 48}, {72, 96}, {36, 84}},
    {382, {24, 48}, {72, 96}, {36, 84}},
    {512, {24, 48}, {72, 96}, {36, 84}},
};

}  // namespace

// Without a row for the head only bRowsSet changes; the ranges keep their earlier values, so test
// the result before using them.
bool VernierScaleState::SetRowsForHead(int headHoleNo) {
    const ScaleRows* r = HeadSizeRow(kScaleRows, headHoleNo);
    bRowsSet = r != nullptr;
    if (!bRowsSet) return false;
    nLowerFirst = r->lower[0];
    nLowerLast = r->lower[1];
    nUpperFirst = r->upper[0];
    nUpperLast = r->upper[1];
    nRefFirst = r->ref[0];
    nRefLast = r->ref[1];
    return true;
}

// For the 128 row this is min(5, 30, 10) = 5.
int VernierScaleState::FirstMarkRow() const {
    return std::min({nLowerFirst, nUpperFirst, nRefFirst});
}
