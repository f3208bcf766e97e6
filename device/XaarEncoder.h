#pragma once

// Byte strings of their own that travel through the command FIFO as they
// are, without CRC: the Xaar 382 head console's text frames and waveform
// packets, and the older protocol's 4-byte frames of a pass record.

#include <array>
#include <cstdint>
#include <vector>

class XaarEncoder {
public:
    // Data bytes of one waveform packet.
    static constexpr int kPacketData = 32;

    // The frame of a text or value command; false (nothing to send) for a
    // code without one or data shorter than the frame takes.
    static bool TextFrame(int code, const uint8_t* data, int length, std::vector<uint8_t>& out);

    // Packet number index of a waveform file: EE 02, count, number, data, AA.
    static void WavePacket(const uint8_t* data, int length, int index, std::vector<uint8_t>& out);

    // The progress a waveform download reports after packet k (from 1).
    static int Progress(int length, int k);

    // A command byte and the low 24 bits of value, low byte first.
    static std::array<uint8_t, 4> LegacyFrame(uint8_t command, int value);
};
