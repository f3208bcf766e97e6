// Byte strings that are not controller frames, as the stand-in's command
// FIFO receives them: the Xaar console's frames and waveform packets with
// their progress, the older protocol's 4-byte frames, and the data blocks
// of the other board types behind their prefix byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProtocolFixture.h"

namespace {

// Checks the bytes that reach the simulated card for strings that have no command-frame layout,
// and the byte counts the send calls return. A test connects, sends through the board object and
// reads the simulator's record, either frame by frame with Received or as one run of bytes with
// Stream. The return value mostly counts the bytes before padding, while the record shows 16-byte
// frames filled up with zeros. Some tests change the board type after connecting, because it
// decides whether a data block is sent raw or refused.
class ByteStringsTest : public ProtocolTest {
protected:
    // Every byte the card received, frame after frame.
    std::string Stream(int card) const {
        // A string longer than 16 bytes is spread over several frames; joining them lets a test
        // address bytes by their offset in the whole transfer.
        std::string text;
        for (const auto& f : sim->Frames(card))
            text += (text.empty() ? "" : " ") + ToHex(f.bytes, 16);
        return text;
    }
};

// Stands in for the window that receives progress: it checks the message number and the unused
// argument at every call and keeps the values in order of arrival.
class RecordingProgress : public DeviceProgressTarget {
public:
    void OnDeviceMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        EXPECT_EQ(message, 0x402u);
        EXPECT_EQ(lParam, 0);
        values.push_back(static_cast<int>(wParam));
    }
    std::vector<int> values;
};

// The third byte counts what follows it: 8 characters and the closing 0D make 09, so the string
// has 3 + 9 = 12 bytes, and the last four zeros are padding. An unknown code such as 3299 returns
// 0.
TEST_F(ByteStringsTest, XaarTextFramesGoOutAsTheyAre) {
    Connect();
    const uint8_t value[] = {'1', '2'};
    EXPECT_EQ(board->SendXaarHeadCommand(3206, value, 2, nullptr), 12);
    EXPECT_EQ(Stream(0), "EE 01 09 30 30 46 46 38 45 31 32 0D 00 00 00 00");
    EXPECT_EQ(board->SendXaarHeadCommand(3299, value, 2, nullptr), 0);
}

TEST_F(ByteStringsTest, XaarWaveformInPacketsWithProgress) {
    Connect();
    std::vector<uint8_t> wave(70);
    // Consecutive values from 80 to C5 make a shifted, lost or repeated data byte visible in the
    // packets.
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<uint8_t>(0x80 + i);
    RecordingProgress progress;
    // A packet holds up to 32 data bytes between a 5-byte head and a closing AA. 70 bytes split
    // into 32, 32 and 6, which gives 38, 38 and 12.
    EXPECT_EQ(board->SendXaarHeadCommand(3207, wave.data(), 70, &progress), 38 + 38 + 12);
    // Progress counts full packets, even for the short last one: 3 x 32 x 100 / 70 is 137, so
    // receivers must accept values above 100.
    EXPECT_EQ(progress.values, (std::vector<int>{46, 91, 137}));
    const std::vector<uint8_t> bytes = HexBytes(Stream(0));
    ASSERT_EQ(bytes.size(), 96u) << "38 + 38 + 12 bytes in whole words";
    EXPECT_EQ(ToHex(bytes, 5), "EE 02 23 00 00");
    EXPECT_EQ(bytes[5], 0x80);
    EXPECT_EQ(bytes[37], 0xAA);
    // The second packet starts at 40 and not at 38, because a packet is filled up to whole 4-byte
    // words; the third follows at 80.
    EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.begin() + 40, bytes.begin() + 45), 5),
              "EE 02 23 01 00");
    EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.begin() + 80, bytes.begin() + 92), 12),
              "EE 02 09 02 00 C0 C1 C2 C3 C4 C5 AA");

    sim->ClearFrames();
    progress.values.clear();
    // Data that fits in one packet sends no progress message at all. The length byte 08 is 5 data
    // bytes plus two index bytes and the closing AA.
    EXPECT_EQ(board->SendXaarHeadCommand(3207, wave.data(), 5, &progress), 11);
    EXPECT_TRUE(progress.values.empty());
    EXPECT_EQ(Stream(0), "EE 02 08 00 00 80 81 82 83 84 AA 00 00 00 00 00");
}

// An older frame is one code byte and a 24-bit value, low byte first, so 0x123456 travels as 56 34
// 12. The pass start sends two of them, the count and then the pulses, whose code is 35 for sign 1
// and 34 for sign 0. It returns 1 for success, whereas the step returns its 4 bytes.
TEST_F(ByteStringsTest, OlderPassStartAndStep) {
    Connect();
    PassRecord pass;
    pass.cylinderCount = 0x123456;
    pass.cylinderPulses = 0x10;
    pass.cylinderSign = 1;
    pass.feed = 0x0A0B0C;
    EXPECT_EQ(board->SendLegacyPassStart(&pass), 1);
    EXPECT_EQ(board->SendLegacyStep(&pass), 4);
    pass.cylinderSign = 0;
    EXPECT_EQ(board->SendLegacyPassStart(&pass), 1);
    EXPECT_EQ(Received(0), (std::vector<std::string>{
                               "4F 56 34 12 00 00 00 00 00 00 00 00 00 00 00 00",
                               "35 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                               "8C 0C 0B 0A 00 00 00 00 00 00 00 00 00 00 00 00",
                               "4F 56 34 12 00 00 00 00 00 00 00 00 00 00 00 00",
                               "34 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                           }));
    sim->DropCard(0);
    EXPECT_EQ(board->SendLegacyStep(&pass), -1);
    EXPECT_EQ(board->SendLegacyPassStart(&pass), -1);
}

TEST_F(ByteStringsTest, DataBlocksOfOtherBoardTypesBehindTheirPrefix) {
    Connect();
    param->OutputInterface = "UV_PCIE";
    const uint8_t block[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The returned count includes the prefix: 11 bytes behind A8 give 12. Code 1002 has no prefix,
    // so 4 bytes stay 4, and 3545 is refused with this board type and leaves no frame.
    EXPECT_EQ(board->SendDataCommand(3084, block, 11), 12);
    EXPECT_EQ(board->SendDataCommand(1002, block, 4), 4);
    EXPECT_EQ(board->SendDataCommand(5012, block, 3), 4);
    EXPECT_EQ(board->SendDataCommand(3545, block, 7), -1);
    EXPECT_EQ(Received(0), (std::vector<std::string>{
                               "A8 01 02 03 04 05 06 07 08 09 0A 0B 00 00 00 00",
                               "01 02 03 04 00 00 00 00 00 00 00 00 00 00 00 00",
                               "FD 01 02 03 00 00 00 00 00 00 00 00 00 00 00 00",
                           }));
}

// Byte 15 is the place of the CRC in a command frame, so a string that fills all 16 bytes would
// lose its last byte if it were treated as one. The three sends reach 16 in different ways: a text
// frame of 3 + 13, a prefix with 15 bytes, and 16 bytes without prefix.
TEST_F(ByteStringsTest, SixteenByteStringsKeepTheirLastByteInsteadOfACrc) {
    Connect();
    const uint8_t value[] = {'1', '2'};
    EXPECT_EQ(board->SendXaarHeadCommand(3203, value, 2, nullptr), 16);
    param->OutputInterface = "UV_PCIE";
    uint8_t block[16];
    for (int i = 0; i < 16; ++i) block[i] = static_cast<uint8_t>(0xA0 + i);
    // The copy is taken before sending, so a transport that patched the caller's buffer in place
    // would be noticed.
    const std::vector<uint8_t> before(block, block + 16);
    EXPECT_EQ(board->SendDataCommand(2006, block, 15), 16);
    EXPECT_EQ(board->SendDataCommand(1002, block, 16), 16);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 16), before) << "the caller's bytes stay";
    EXPECT_EQ(Received(0), (std::vector<std::string>{
                               "EE 01 0D 30 30 46 46 38 32 31 32 30 30 30 30 0D",
                               "5D A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE",
                               "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF",
                           }));
    for (const auto& f : sim->Frames(0)) EXPECT_FALSE(f.crcError);
    // The board takes them as they are and reports no CRC error.
    param->OutputInterface = "UV_PCIE_V3";
    EXPECT_EQ(NextCode(300), 0);

    // A command frame still gets its CRC.
    sim->ClearFrames();
    EXPECT_EQ(board->SendCommand(3000), 16);
    EXPECT_EQ(Received(0), std::vector<std::string>{WithCrc("55 20 00 01 F0")});
}

}  // namespace
