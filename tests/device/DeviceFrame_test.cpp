/*
 * Checks the frame CRC and the packing of 16-byte frames into four 32-bit words. The CRC is first
 * compared with fixed results, then used as a seal: with the CRC of the first 15 bytes in byte 15,
 * the CRC over all 16 comes to zero. The word tests unpack such a sealed frame and write words
 * back into an empty message, high byte first both ways.
 */
#include "device/DeviceFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct CrcCase {
    std::vector<uint8_t> bytes;
    uint8_t crc;
};

TEST(FrameCrcTest, MatchesCrc8Maxim) {
    const CrcCase cases[] = {
        {{}, 0x00},
        {{0x01}, 0x5E},
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0xA1},
        {{0x55, 0x20, 0x84, 0x13, 0xF0, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x4B},
        {{0x55, 0x20, 0x92, 0x03, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x33},
    };
    for (const CrcCase& c : cases)
        EXPECT_EQ(CalcFrameCrc(c.bytes.data(), c.bytes.size()), c.crc)
            << "length " << c.bytes.size();
}

TEST(FrameCrcTest, AGoodFrameHasCrcZeroOverAllSixteenBytes) {
    DeviceCommandFrame frame{0x55, 0x20, 0x84, 0x13, 0xF0, 0x05};
    frame[15] = CalcFrameCrc(frame.data(), 15);
    EXPECT_EQ(CalcFrameCrc(frame.data(), frame.size()), 0);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        DeviceCommandFrame damaged = frame;
        // One flipped bit must show at each position, byte 15 included, so damage to the check
        // byte itself is noticed too.
        damaged[i] ^= 0x10;
        EXPECT_NE(CalcFrameCrc(damaged.data(), damaged.size()), 0) << "byte " << i;
    }
}

TEST(FrameWordTest, ByteFourIGoesIntoTheTopBitsOfWordI) {
    const DeviceCommandFrame frame{0x55, 0x20, 0x84, 0x13, 0xF0, 0x05, 0, 0,
                                   0,    0,    0,    0,    0,    0,    0, 0x4B};
    EXPECT_EQ(FrameWord(frame.data(), 0), 0x55208413u);
    EXPECT_EQ(FrameWord(frame.data(), 1), 0xF0050000u);
    EXPECT_EQ(FrameWord(frame.data(), 2), 0u);
    EXPECT_EQ(FrameWord(frame.data(), 3), 0x0000004Bu);

    DeviceMessage message{};
    StoreFrameWord(message.data(), 0, 0x55200103u);
    StoreFrameWord(message.data(), 3, 0x0A0B0C0Du);
    EXPECT_EQ(message[0], 0x55);
    EXPECT_EQ(message[3], 0x03);
    EXPECT_EQ(message[12], 0x0A);
    EXPECT_EQ(message[15], 0x0D);
}

}  // namespace
