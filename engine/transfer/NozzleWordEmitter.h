#pragma once

// Writes transposed tiles into the band: each tile row (one plane column)
// goes to the position that carries the column, in the job's form,
// interleave and direction. Whole 64-byte runs at 16-byte aligned addresses
// are streamed past the cache (the band is read next by the sender, not by
// this thread); Finish() orders those stores before the worker ends.

#include <cstddef>
#include <cstdint>

#include "engine/transfer/NozzleWordLayout.h"

class NozzleWordEmitter {
public:
    NozzleWordEmitter(const NozzleWordLayout& layout, uint8_t* band);

    // tile: rows for columns firstColumn .. firstColumn + columns - 1, bytes
    // of groups firstGroup .. firstGroup + groups - 1 (kTileGroups per row).
    void Emit(const uint8_t* tile, std::size_t firstGroup, int groups, int firstColumn,
              int columns) const;
    void Finish() const;

private:
    void EmitSingle(const uint8_t* tile, std::size_t firstGroup, int groups, int firstColumn,
                    int columns) const;
    void EmitPairs(const uint8_t* tile, std::size_t firstGroup, int groups, int firstColumn,
                   int columns) const;
    uint8_t* PositionStart(int position) const;

    NozzleWordLayout m_layout;
    uint8_t* m_band;
    std::size_t m_positionBytes;
};
