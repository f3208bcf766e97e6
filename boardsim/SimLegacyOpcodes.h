#pragma once

// What the older USB board's one-byte opcodes mean to the controller: each
// opcode (with its parameter byte or 24-bit value) stands for the frames the
// frame protocol sends for the same command, which the board model then
// acts on. An opcode of the 0x4F or 0x4E motion family carries a sub-code in
// its second byte. The length of the transfer tells the forms of one opcode
// apart (0x4F with a sub-code is 2 or 5 bytes, 0x4F with a value 4).
//
// A pass's line frames (first column, columns, travel, pass code, feed)
// stand for the frame protocol's line commands of a pass, so that the board
// prints the pass once its data has come, as on the newer boards.
//
// The parameter blocks (prefix 0xFC read, 0xFD write, then the block with
// its id first) stand for commands 1010 and 1012 with the block as values.
//
// Opcodes without a meaning here (the set-up, table and data frames,
// the head temperatures and flash settings) are taken and not acted on.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "boardsim/SimFrame.h"

namespace boardsim {

// The frames the older frame of size bytes stands for, in order; none when
// the board does not act on it. The frames carry no CRC (byte 15 is 0).
std::vector<SimFrame> LegacyFramesFor(const uint8_t* bytes, std::size_t size);

}  // namespace boardsim
