/*
 * Works out the check byte that closes a frame, one bit at a time and without a lookup table.
 */
#include "boardsim/SimFrame.h"

namespace boardsim {

uint8_t BoardCrc8(const uint8_t* bytes, std::size_t count) {
    uint8_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8C : crc >> 1;
    }
    return crc;
}

void SealFrame(SimFrame& frame) { frame[15] = BoardCrc8(frame.data(), 15); }

}  // namespace boardsim
