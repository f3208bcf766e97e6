// The Xaar 382 head's byte strings as the stand-in's command FIFO takes
// them (each as long as it says, in whole words), and the head's answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"

using namespace boardsim;

namespace {

// Runs a simulated board with its model installed, writes head commands through register 0x00 and
// checks them twice: in the model's Xaar() state and in the messages read back from the card.
class SimXaarHeadTest : public ::testing::Test {
protected:
    SimXaarHeadTest() {
        BoardSimOptions o;
        o.deviceFolder = folder.Path();
        board = std::make_unique<BoardSim>(o);
        EXPECT_TRUE(board->Start());
        model = SimBoardModel::Install(*board);
    }
    ~SimXaarHeadTest() override {
        model.reset();
        board.reset();
    }

    // The bytes as the program's transport writes them: big-endian words,
    // zero-padded, at least four.
    static void Write(platform::DeviceFile& file, std::vector<uint8_t> bytes) {
        // Rounds up to whole words: 38 bytes become ten words, while a 3-byte command is raised to
        // four words, 16 bytes, the size of one frame.
        const std::size_t words = std::max<std::size_t>(4, (bytes.size() + 3) / 4);
        bytes.resize(words * 4, 0);
        for (std::size_t i = 0; i < words; ++i)
            ASSERT_TRUE(WriteReg(file, 0x00,
                                 uint32_t{bytes[4 * i]} << 24 | uint32_t{bytes[4 * i + 1]} << 16 |
                                     uint32_t{bytes[4 * i + 2]} << 8 | bytes[4 * i + 3]));
    }

    // Builds 0xEE 0x01, a length, the text and a closing 0x0D. The length counts what follows it:
    // "82" with "F6" gives 4 + 2 + 2 + 1 = 9, in a string of 12 bytes.
    static std::vector<uint8_t> Text(const std::string& command, const std::string& value) {
        std::vector<uint8_t> b{0xEE, 0x01, 0};
        const std::string body = "00FF" + command + value;
        b.insert(b.end(), body.begin(), body.end());
        b.push_back(0x0D);
        b[2] = static_cast<uint8_t>(b.size() - 3);
        return b;
    }

    // The message FIFO's bytes.
    static std::vector<uint8_t> Messages(platform::DeviceFile& file) {
        std::vector<uint8_t> bytes;
        // The depth counts words and is read once; each read of 0x04 then takes one word, split
        // high byte first as Write packs them. A 16-byte message is four words.
        const uint32_t depth = Reg(file, 0x30);
        for (uint32_t i = 0; i < depth; ++i) {
            const uint32_t w = Reg(file, 0x04);
            for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(w >> (24 - 8 * k)));
        }
        return bytes;
    }

    // Declared first so that it is destroyed last, after the board that works in it.
    TempDeviceFolder folder;
    std::unique_ptr<BoardSim> board;
    std::shared_ptr<SimBoardModel> model;
};

// The packet fills 40 bytes with its padding, so cutting the stream every 16 bytes would start the
// reset frame in the middle of the third one. The reset must come out as a frame of its own.
TEST_F(SimXaarHeadTest, PacketsOfOddLengthKeepTheFramesAfterThemWhole) {
    OpenedDevice file("VornPCIe_00");
    // 38 bytes: ten words, not a whole number of frames.
    std::vector<uint8_t> packet{0xEE, 0x02, 35, 0, 0};
    // The length 35 covers the two zeros before these 32 bytes, the 32 themselves and the closing
    // 0xAA.
    for (int i = 0; i < 32; ++i) packet.push_back(static_cast<uint8_t>(i));
    packet.push_back(0xAA);
    Write(file, packet);
    // A frame of the controller after it: the board answers its reset.
    SimFrame reset{0x55, 0x20, 0x00, 0x01};
    SealFrame(reset);
    Write(file, std::vector<uint8_t>(reset.begin(), reset.end()));
    ASSERT_TRUE(board->WaitForFrames(0, 4, std::chrono::milliseconds(2000)));
    const auto frames = board->Frames(0);
    ASSERT_EQ(frames.size(), 4u);  // 40 bytes of the packet in three, then the frame
    // The third frame begins at byte 32 of the packet, so its byte 7 is byte 39, the last one
    // Write padded.
    EXPECT_EQ(frames[2].bytes[7], 0);  // the packet's tail, padded
    EXPECT_EQ(frames[3].bytes, reset);
    EXPECT_FALSE(frames[3].crcError);
    ASSERT_EQ(board->ByteStrings(0).size(), 1u);
    // The recorded string has the 38 bytes the packet states, without the padding.
    EXPECT_EQ(board->ByteStrings(0)[0], packet);
    EXPECT_EQ(model->Xaar().wavePackets, 1);
    EXPECT_EQ(model->Xaar().waveFile.size(), 32u);
    const std::vector<uint8_t> answer = Messages(file);
    ASSERT_GE(answer.size(), 16u);
    // The message number has eleven bits: byte 2 is the low part, the low three bits of byte 3 the
    // high part. 257 is 0x101, so both are 1.
    EXPECT_EQ(answer[2] | (answer[3] & 0x07) << 8, 257);
}

TEST_F(SimXaarHeadTest, SettingsChangeWhatTheHeadAnswers) {
    OpenedDevice file("VornPCIe_00");
    // The value is a signed byte in hex: F6 is 246, or 246 - 256 = -10.
    Write(file, Text("82", "F6"));  // Vtrim -10
    Write(file, Text("8E", "01"));  // bank mode: single-bank
    Write(file, Text("00", "03"));  // waveform 3
    Write(file, {0xEE, 0x03, 'C'});  // head channel 12
    EXPECT_EQ(model->Xaar().vtrim, -10);
    EXPECT_EQ(model->Xaar().bankMode, 1);
    EXPECT_EQ(model->Xaar().waveform, 3);
    EXPECT_EQ(model->Xaar().channel, 12);
    // The set value's status byte.
    std::vector<uint8_t> status = Messages(file);
    // One message for four writes. Messages empties the FIFO, so the next read holds only the
    // answers to the next command.
    ASSERT_EQ(status.size(), 16u);
    EXPECT_EQ(status[2] | (status[3] & 0x07) << 8, 1161);
    EXPECT_EQ(status[3] >> 4, 2);
    EXPECT_EQ(status[5], 1);
    EXPECT_EQ(status[6], 0x06);

    Write(file, Text("01", ""));
    const std::vector<uint8_t> answer = Messages(file);
    // A query is answered by a status message and four rows of text. Each row carries eight
    // characters in bytes 5 to 12 and its index, from 0, in byte 13.
    ASSERT_EQ(answer.size(), 5u * 16);
    EXPECT_EQ(answer[2] | (answer[3] & 0x07) << 8, 1161);
    EXPECT_EQ(answer[5], 0);
    std::string text;
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(answer[16 * row + 2] | (answer[16 * row + 3] & 0x07) << 8, 272);
        EXPECT_EQ(answer[16 * row + 13], row - 1);
        text.append(answer.begin() + 16 * row + 5, answer.begin() + 16 * row + 13);
    }
    // The answer opens with "00" and the command's own digits; the Vtrim set above comes back at
    // character 14.
    EXPECT_EQ(text.substr(0, 4), "0001");
    EXPECT_EQ(text.substr(14, 2), "F6");

    Write(file, Text("0E", ""));
    const std::vector<uint8_t> bank = Messages(file);
    ASSERT_EQ(bank.size(), 5u * 16);
    // The first text row starts at byte 16 and its characters at 5 within it: "00", the command
    // "0E", then the bank mode 01 that "8E" set.
    EXPECT_EQ(std::string(bank.begin() + 16 + 5, bank.begin() + 16 + 11), "000E01");

    Write(file, Text("88", ""));
    // Vtrim falling from -10 to 0 shows that command "88" discards settings as well as being
    // counted.
    EXPECT_EQ(model->Xaar().resets, 1);
    EXPECT_EQ(model->Xaar().vtrim, 0);
}

}  // namespace
