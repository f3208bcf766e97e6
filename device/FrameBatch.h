#pragma once

// The frames one command turns into, each with the card it goes to, in the
// order they are sent. Encoders fill a batch without touching a card, so
// that encoding costs no more than building the bytes; the board object
// then hands the batch to its transports.

#include <array>
#include <cstddef>
#include <cstdint>

#include "device/DeviceFrame.h"

// Targets (byte 1): the units of the board.
inline constexpr uint8_t kUnitRouter = 0x10;
inline constexpr uint8_t kUnitFire = 0x11;
inline constexpr uint8_t kUnitMain = 0x20;
inline constexpr uint8_t kUnitHead = 0x30;
inline constexpr uint8_t kUnitSecondHead = 0x3A;
inline constexpr uint8_t kUnitInk = 0x40;
inline constexpr uint8_t kUnitAccessory = 0x70;

// Axis numbers of the motion frames.
inline constexpr uint8_t kAxisX = 0;
inline constexpr uint8_t kAxisY = 1;
inline constexpr uint8_t kAxisZ = 2;
inline constexpr uint8_t kAxisLift = 3;
inline constexpr uint8_t kAxisRoller = 4;

// The opcode of a frame: board command number and count of parameter bytes.
constexpr uint16_t Opcode(int number, int count) {
    return static_cast<uint16_t>(((count & 0xF) << 12) | (number & 0xFFF));
}

// A frame of zeros with its start, target, opcode and source byte set.
DeviceCommandFrame NewFrame(uint8_t target, uint16_t opcode);

// Parameter packing, from byte position at; each gives the next position.
int PutByte(DeviceCommandFrame& f, int at, int value);
int PutW16(DeviceCommandFrame& f, int at, int value);
int PutW32(DeviceCommandFrame& f, int at, int value);
// Sign and magnitude: the magnitude in bits 0-22, bit 23 for negative.
int PutS24(DeviceCommandFrame& f, int at, int value);

struct OutgoingFrame {
    DeviceCommandFrame bytes;
    uint8_t card;  // 0 or 1
};

class FrameBatch {
public:
    // The longest sequence: a waveform table of 37 frames.
    static constexpr std::size_t kCapacity = 40;

    void Add(const DeviceCommandFrame& frame, int card);
    // Card 0, then card 1 when two output cards are in use.
    void AddBothCards(const DeviceCommandFrame& frame, bool twoCards);
    void Clear() { m_count = 0; }

    std::size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    const OutgoingFrame& operator[](std::size_t i) const { return m_frames[i]; }
    const OutgoingFrame* begin() const { return m_frames.data(); }
    const OutgoingFrame* end() const { return m_frames.data() + m_count; }

private:
    std::array<OutgoingFrame, kCapacity> m_frames;
    std::size_t m_count = 0;
};
