#pragma once

// The way back from one pass's nozzle words to the media, for every traced
// channel at once: each plane row (nozzle slot x W + data bit) with the
// nozzle runs of the channels that wrote it (PassInverse, one per channel).
// One walk over the pass's set bits then puts every channel's dots on the
// media; a walk per channel would read the whole pass once for each, and a
// pass is mostly the other channels' bits.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/transfer/NozzleWordLayout.h"

class PassInverse;

namespace boardsim {

class SimMediaImage;

class SimPassTracer {
public:
    // inverses[c]: channel c's way back for the pass's direction and card
    // (null: the channel is not traced); rowOffsets[c]: media rows from the
    // top of the pass's band to the channel's band row 0; firstBit: the
    // image's first bit within a band row.
    SimPassTracer(const std::vector<const PassInverse*>& inverses, const std::vector<int>& rowOffsets,
                  int firstBit);

    // Puts the set bits of bytes [firstByte, firstByte + size) of a pass of
    // this layout on the media, the band's top at media row `top`. Nothing
    // when the layout is not one the converter makes or the bytes reach past
    // its band.
    void Trace(const NozzleWordLayout& layout, const uint8_t* bytes, std::size_t size,
               std::size_t firstByte, int top, SimMediaImage* image) const;

private:
    // A nozzle run as the media sees it: plane columns [planeFirst,
    // planeFirst + count) of its plane row land on media row top + row,
    // column (plane column + shift).
    struct Target {
        int channel = 0;
        int row = 0;
        int planeFirst = 0;
        int count = 0;
        int shift = 0;
    };

    void PlaceByte(uint8_t value, int planeRow, int column, int top, SimMediaImage* image) const;

    std::vector<std::size_t> m_first;  // plane row -> its first target; one more entry at the end
    std::vector<Target> m_targets;     // by plane row, then channel
};

}  // namespace boardsim
