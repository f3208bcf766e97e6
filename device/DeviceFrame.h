#pragma once

// The 16-byte frames between the program and the board: command frames
// (DeviceCommandFrame) go into a card's command FIFO, board messages
// (DeviceMessage) come out of its message FIFO. Both have the same shape:
//
//   byte 0     0x55
//   byte 1     target unit (commands)
//   bytes 2-3  opcode, little-endian: bits 0-11 the number, 12-15 the count
//              of parameter bytes in use
//   byte 4     0xF0 in commands; the sending unit in messages
//   bytes 5-14 parameters / values
//   byte 15    CRC-8/MAXIM of bytes 0-14, so the CRC of all 16 bytes is 0
//
// On the card a frame travels as four 32-bit words, word i holding bytes
// 4i..4i+3 with byte 4i in the most significant position.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kFrameSize = 16;
inline constexpr uint8_t kFrameStart = 0x55;
inline constexpr uint8_t kFrameSource = 0xF0;

using DeviceCommandFrame = std::array<uint8_t, kFrameSize>;
using DeviceMessage = std::array<uint8_t, kFrameSize>;

// CRC-8/MAXIM (reflected polynomial 0x8C, start 0, no final XOR) of the first
// count bytes.
uint8_t CalcFrameCrc(const uint8_t* bytes, std::size_t count);

// Word i of a frame as it goes into the command FIFO.
uint32_t FrameWord(const uint8_t* frame, std::size_t i);

// Stores a word read from the message FIFO as bytes 4i..4i+3.
void StoreFrameWord(uint8_t* frame, std::size_t i, uint32_t word);
