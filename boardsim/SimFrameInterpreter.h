#pragma once

// Where the board's behaviour plugs in: the board hands every command frame
// that passed its checks, every register write and all print data leaving a
// pipe to its interpreter, which answers through BoardSim::QueueMessage and
// keeps whatever state the machine has (axes, lamps, printed passes, ...).
// The calls come from the driver threads of the cards; an interpreter
// guards its own state.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "boardsim/SimFrame.h"

namespace boardsim {

class BoardSim;

class SimFrameInterpreter {
public:
    virtual ~SimFrameInterpreter() = default;
    virtual void OnCommandFrame(BoardSim& board, int card, const SimFrame& frame) = 0;
    // A Xaar head's byte string (it starts with 0xEE), as long as it says.
    virtual void OnByteString(BoardSim& /*board*/, int /*card*/,
                              const std::vector<uint8_t>& /*bytes*/) {}
    virtual void OnRegisterWrite(BoardSim& /*board*/, int /*card*/, uint32_t /*bar*/,
                                 uint32_t /*offset*/, uint32_t /*value*/) {}
    // Called with the card's state locked; it may queue messages.
    virtual void OnPrintData(BoardSim& /*board*/, int /*card*/, const uint8_t* /*data*/,
                             std::size_t /*size*/) {}
    // The board is being destroyed: work the interpreter does later on
    // threads of its own (which reach the board by reference) ends here,
    // those threads joined. The interpreter itself may outlive the board;
    // nothing calls it afterwards.
    virtual void OnBoardGone() {}
};

}  // namespace boardsim
