#include "testprint/VernierScaleState.h"

#include <iterator>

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

bool VernierScaleState::SetRowsForHead(int headHoleNo) {
    // A head of more nozzles than the largest listed one (the 1024- and
    // 1280-nozzle heads) takes that head's rows: they lie in its first
    // nozzles as well, and a head with no rows would print no scale.
    const ScaleRows& largest = kScaleRows[std::size(kScaleRows) - 1];
    for (const ScaleRows& r : kScaleRows) {
        if (r.headHoleNo != headHoleNo && !(&r == &largest && headHoleNo > r.headHoleNo)) continue;
        nLowerFirst = r.lower[0];
        nLowerLast = r.lower[1];
        nUpperFirst = r.upper[0];
        nUpperLast = r.upper[1];
        nRefFirst = r.ref[0];
        nRefLast = r.ref[1];
        bRowsSet = true;
        return true;
    }
    bRowsSet = false;
    return false;
}
