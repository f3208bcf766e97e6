#pragma once

// Where the drawing calls of a test pattern put ink, before any clipping:
// the image columns of its dots (bits from the image start, left of it
// negative) and the dots asked of a nozzle the head does not have. The test
// print framework sizes a pattern's job by it and refuses a pattern that
// leaves its heads' nozzles.

#include <algorithm>
#include <limits>

struct DrawExtent {
    long firstBit = std::numeric_limits<long>::max();
    long lastBit = std::numeric_limits<long>::min();
    // Dots asked of nozzles outside the head (or rows outside the band).
    long offNozzleDots = 0;
    // The first such dot's head group and nozzle (-1: a raw band row), its
    // channel (-1: not known) and, when the head has that nozzle, the band
    // row the nozzle takes, outside the band (kNoBandRow: no such nozzle).
    static constexpr int kNoBandRow = std::numeric_limits<int>::min();
    int offGroup = -1;
    int offNozzle = 0;
    int offChannel = -1;
    int offBandRow = kNoBandRow;

    bool Inked() const { return firstBit <= lastBit; }
    void AddColumns(long first, long last) {
        if (first > last) return;
        firstBit = std::min(firstBit, first);
        lastBit = std::max(lastBit, last);
    }
    void AddOffNozzle(int group, int nozzle, long dots, int channel = -1,
                      int bandRow = kNoBandRow) {
        if (dots <= 0) return;
        if (offNozzleDots == 0) {
            offGroup = group;
            offNozzle = nozzle;
            offChannel = channel;
            offBandRow = bandRow;
        }
        offNozzleDots += dots;
    }
    void Merge(const DrawExtent& other) {
        AddColumns(other.firstBit, other.lastBit);
        if (other.offNozzleDots > 0)
            AddOffNozzle(other.offGroup, other.offNozzle, other.offNozzleDots, other.offChannel,
                         other.offBandRow);
    }
};
