#pragma once

// The way back from the pass data of an older board (one 16-bit word per
// column and nozzle slot, one bit of the word per head) to a channel's band
// rows: which band row and dot column each set bit of the channel's heads
// printed. The slot rules are inverted here from the head layouts of these
// boards, not borrowed from the program's conversion, so that the stand-in
// checks the program rather than repeating it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/transfer/PassInverse.h"

class CDataTransfer;
class CGlobalParam;

namespace boardsim {

class SimOlderBoardRows {
public:
    // `object`: the channel's transfer object, prepared for the pass's
    // direction.
    explicit SimOlderBoardRows(const CDataTransfer& object);

    // The slots of a column each nozzle takes on the board of this store's
    // layout: two where its 128-nozzle heads spread their nozzles, else one.
    static int SlotsPerNozzle(const CGlobalParam& p);

    // The channel's set bits of a pass's words, each with the band row and
    // the dot column it printed.
    std::vector<PrintedHeadBit> Trace(const uint8_t* words, std::size_t bytes) const;

private:
    struct Head {
        int group = 0;
        uint16_t ownBit = 0;
        uint16_t pairBit = 0;       // the second nozzle of a slot pair, 0 none
        std::size_t stride = 0;     // words from one column to the next
        int first = 0;              // dot column of column index 0, forward
        int last = 0;               // dot column of column index 0, backward
        std::vector<int> rowOfSlot;      // band row of the nozzle in each slot, -1 none
        std::vector<int> pairRowOfSlot;  // the same for the pair's second nozzle
        std::vector<int> nozzleOfSlot;
        bool flipped = false;       // nozzles and columns in reverse order
    };

    void AddHead(const CDataTransfer& object, int group);

    std::vector<Head> m_heads;
    int m_columns = 0;
    bool m_forward = true;
};

}  // namespace boardsim
