#pragma once

// The way back from a channel's staging rows to its band rows: for one
// prepared pass of a transfer object, which head row (band row of the
// channel) and which bit of that row every staging bit of the channel was
// copied from. Written from the head records and the head-model tables
// alone, with the slot table inverted here rather than reused, so that tests
// of the placing, of prints and of test patterns can use it as their oracle.
//
// Together with NozzleWordInverse (nozzle words -> plane row and column) it
// answers, for a pass's nozzle words, which band row and column each nozzle
// printed. It maps positions only: masks, white checks and blanking decide
// whether a bit is inked, not where it comes from.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/transfer/NozzleWordLayout.h"

class CDataTransfer;

// One nozzle's run in the plane: plane columns [planeFirst, planeFirst +
// count) of plane row planeRow hold bits [sourceFirst, sourceFirst + count)
// of band row sourceRow.
struct NozzleRun {
    int planeRow = -1;  // slot x W + data bit
    int group = 0;
    int nozzle = 0;     // j, the nozzle's index in the slot order
    int sourceRow = 0;  // band row of the channel
    int sourceFirst = 0;
    int planeFirst = 0;
    int count = 0;
};

// A bit of a band traced back to the band row bit it printed.
struct PrintedHeadBit {
    int position = 0;  // band position, unit within it and bit of the unit
    int unit = 0;
    int bit = 0;
    int group = 0;
    int nozzle = 0;
    int row = 0;       // band row of the channel
    int column = 0;    // bit of that row
};

class PassInverse {
public:
    // The placing of `object`'s channel for the pass it is prepared for
    // (direction, inked ranges, print columns), on card 0 or 1, into a plane
    // of rows `planeRowBytes` bytes long.
    PassInverse(const CDataTransfer& object, int card, int planeRowBytes);

    // Every nozzle run of the channel, one per plane row it writes.
    const std::vector<NozzleRun>& Runs() const { return m_runs; }
    // The run that wrote plane row `planeRow`, or null when no nozzle of the
    // channel writes it.
    const NozzleRun* RunOfPlaneRow(int planeRow) const;
    // The band row and bit that plane row `planeRow`, column `column` was
    // copied from; false when the channel wrote nothing there.
    bool Locate(int planeRow, int column, int* row, int* bit) const;
    // Plane rows two nozzles of the channel would both write (a layout the
    // slot table does not map one to one); such rows have no run.
    int SharedPlaneRows() const { return m_shared; }

    // This channel's set bits of a pass's nozzle words, traced back to their
    // band rows. Bits of other channels are left out. Empty when the band
    // does not fit the layout.
    std::vector<PrintedHeadBit> Trace(const NozzleWordLayout& layout, const uint8_t* band,
                                      std::size_t bandBytes) const;
    // The same for a stretch of the band, added to `traced`: `part` holds
    // its bytes from `firstByte` on. Nothing when the stretch reaches past
    // the layout's band.
    void TracePart(const NozzleWordLayout& layout, const uint8_t* part, std::size_t partBytes,
                   std::size_t firstByte, std::vector<PrintedHeadBit>* traced) const;

private:
    void AddHead(const CDataTransfer& object, int group, int card, int planeRowBytes);

    std::vector<NozzleRun> m_runs;
    std::vector<int> m_runOfRow;  // plane row -> index into m_runs, -1 none, -2 shared
    int m_shared = 0;
};
