#pragma once

// Frames as the board sees them: a command frame arrives as four words in
// the command FIFO, a message leaves as four words through the message FIFO.
// Both are 16 bytes; a frame that starts with 0x55 ends with the CRC-8/MAXIM
// of its first 15 bytes, so that the CRC over all 16 bytes is 0.

#include <array>
#include <cstddef>
#include <cstdint>

namespace boardsim {

using SimFrame = std::array<uint8_t, 16>;

inline constexpr uint8_t kFrameStart = 0x55;

// The board's own CRC-8/MAXIM (reflected polynomial 0x8C, start 0, no final
// XOR), worked bit by bit as the board's logic does.
uint8_t BoardCrc8(const uint8_t* bytes, std::size_t count);

// Sets byte 15 to the CRC of bytes 0-14.
void SealFrame(SimFrame& frame);

}  // namespace boardsim
