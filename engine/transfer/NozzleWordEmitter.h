#pragma once

// Writes transposed tiles into the band: each tile row (one plane column)
// goes to the position that carries the column, in the job's form,
// interleave and direction. Single units are written with plain stores (a
// tile touches hundreds of positions at once); the pair form's interleaved
// units are streamed past the cache at 16-byte aligned addresses. Finish()
// orders the streamed stores before the worker ends.

#include <cstddef>
#include <cstdint>

#include "engine/transfer/NozzleWordLayout.h"

class NozzleWordEmitter {
public:
    NozzleWordEmitter(const NozzleWordLayout& layout, uint8_t* band);

    // tiles: `count` tiles of consecutive group runs, rows for columns
    // firstColumn .. firstColumn + columns - 1; tile t holds groups
    // firstGroup + t * kTileGroups .., all kTileGroups of them but the last
    // tile's lastGroups. A column's runs are written one after the other, so
    // that each position receives one long stretch.
    void Emit(const uint8_t* const* tiles, int count, std::size_t firstGroup, int lastGroups,
              int firstColumn, int columns) const;
    void Finish() const;

private:
    void EmitSingle(const uint8_t* tile, std::size_t row, uint8_t* dst, int groups) const;
    void EmitPair(const uint8_t* tile, std::size_t row, uint8_t* dst, int groups) const;
    uint8_t* PositionStart(int position) const;

    NozzleWordLayout m_layout;
    uint8_t* m_band;
    std::size_t m_positionBytes;
};
