// Frames through the command FIFO into the stand-in and messages back, byte
// for byte, with the lines of "command.log".

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "device/BoardTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/DeviceFrame.h"
#include "platform/Clock.h"
#include "platform/WaitUntil.h"

namespace {

using boardsim::SimFrame;

// Records what the decoder was handed instead of decoding it.
class RecordingPCIE : public CKtPCIE {
public:
    int decoded = 0;
    bool lastFromCard1 = false;
    DeviceMessage last{};

protected:
    // Returns 4000 plus the message number, so a decoded message cannot be mistaken for the 0 that
    // ReadDeviceMessage gives when nothing came. The number has its low byte in byte 2 and its
    // upper three bits in the low bits of byte 3: bytes 0x01 and 0x03 make 0x301, which is 769,
    // and the result is 4769.
    int DecodeDeviceMessage(DeviceReplyBlock*, const DeviceMessage& message,
                            bool fromCard1) override {
        ++decoded;
        last = message;
        lastFromCard1 = fromCard1;
        return 4000 + (message[2] | (message[3] & 0x07) << 8);
    }
};

// Answers every command frame with the message of the next number, as the
// board answers most commands.
class EchoInterpreter : public boardsim::SimFrameInterpreter {
public:
    void OnCommandFrame(boardsim::BoardSim& board, int card, const SimFrame& frame) override {
        SimFrame reply{0x55, 0x00, frame[2], frame[3], 0x20};
        // Only the low byte is raised, so a command ending in 0xFF would wrap to 0x00 without a
        // carry into byte 3. The tests send 0x00, which comes back as 0x01.
        reply[2] = static_cast<uint8_t>(frame[2] + 1);
        // The first data byte is carried over, so a test can tell that the reply belongs to its
        // own frame.
        reply[5] = frame[5];
        board.QueueMessage(card, reply);
    }
};

class FrameTransportTest : public BoardTest {
protected:
    boardsim::BoardSim& Open(std::vector<int> numbers = {0}) {
        auto& sim = StartBoard(Options(std::move(numbers)));
        board.RescanDevices();
        EXPECT_EQ(board.GetConnectState(), kConnected);
        return sim;
    }

    RecordingPCIE board;
};

TEST_F(FrameTransportTest, AFrameGoesOutWithItsCrcAsFourWords) {
    auto& sim = Open();
    uint8_t frame[16] = {0x55, 0x20, 0x84, 0x13, 0xF0, 0x05};
    EXPECT_EQ(board.OutCom(frame, 16, board.CommandTimeout()), 16);
    EXPECT_EQ(frame[15], 0x4B) << "the CRC is stored in the caller's frame";
    const auto frames = sim.Frames(0);
    ASSERT_EQ(frames.size(), 1u);
    const SimFrame expected{0x55, 0x20, 0x84, 0x13, 0xF0, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x4B};
    EXPECT_EQ(frames[0].bytes, expected);
    EXPECT_FALSE(frames[0].crcError);
    const auto writes = sim.Card(0).RegisterWrites();
    std::vector<uint32_t> words;
    // Offset 0x00 is the command FIFO. Writes to other registers are left out, so the list holds
    // just the words of the frame in the order they were sent.
    for (const auto& w : writes)
        if (w.offset == 0x00) words.push_back(w.value);
    EXPECT_EQ(words, (std::vector<uint32_t>{0x55208413, 0xF0050000, 0x00000000, 0x0000004B}));
}

TEST_F(FrameTransportTest, ShortFramesTravelZeroFilledWithoutCrc) {
    auto& sim = Open();
    // The bytes past the frame's end are the caller's stale data; they must
    // not reach the board.
    uint8_t buffer[16];
    // With 0xEE everywhere, a stale byte that reached the board would show in the recorded frame,
    // and a CRC written to byte 15 would show in the buffer.
    std::fill(std::begin(buffer), std::end(buffer), 0xEE);
    buffer[0] = 0x8C;
    buffer[1] = 0x10;
    buffer[2] = 0x27;
    buffer[3] = 0x00;
    EXPECT_EQ(board.OutCom(buffer, 4, board.CommandTimeout()), 4);
    EXPECT_EQ(buffer[15], 0xEE) << "no CRC for a short frame";
    const auto frames = sim.Frames(0);
    ASSERT_EQ(frames.size(), 1u);
    // The twelve bytes not listed are zero, so this comparison covers the fill as well as the four
    // bytes sent.
    const SimFrame expected{0x8C, 0x10, 0x27, 0x00};
    EXPECT_EQ(frames[0].bytes, expected);
}

TEST_F(FrameTransportTest, LongPacketsGoOutWhole) {
    auto& sim = Open();
    std::vector<uint8_t> packet(38);
    // Each byte tells its own position: byte 32 is 0xA0 + 32 = 0xC0, which is where word 8 begins,
    // and the last byte, 37, is 0xC5.
    for (std::size_t i = 0; i < packet.size(); ++i) packet[i] = static_cast<uint8_t>(0xA0 + i);
    packet[0] = 0xEE;
    EXPECT_EQ(board.OutCom(packet.data(), 38, board.CommandTimeout()), 38);
    // 38 bytes are ten words; the stand-in groups the words four by four.
    ASSERT_TRUE(sim.WaitForFrames(0, 2, std::chrono::milliseconds(100)));
    std::vector<uint32_t> words;
    for (const auto& w : sim.Card(0).RegisterWrites())
        if (w.offset == 0x00) words.push_back(w.value);
    ASSERT_EQ(words.size(), 10u);
    EXPECT_EQ(words[0], 0xEEA1A2A3u);
    EXPECT_EQ(words[8], 0xC0C1C2C3u);
    EXPECT_EQ(words[9], 0xC4C50000u) << "the last word is zero-padded";
}

TEST_F(FrameTransportTest, AFailedWordWriteIsReportedAndLoggedAlways) {
    auto& sim = Open();
    // The card goes away after the connection was made, so it is the register write that fails and
    // not the connecting.
    sim.DropCard(0);
    uint8_t frame[16] = {0x55, 0x20, 0x84, 0x13, 0xF0, 0x05};
    EXPECT_EQ(board.OutCom(frame, 16, board.CommandTimeout()), 0)
        << "nothing reached the card, so nothing is reported as sent";
    const std::string log = CommandLog();
    // Lines for both the first and the last word show that a failed write does not end the loop
    // over the words.
    for (const char* line : {"WriteRegister VIRTEX5_CMD_FIFO error reg[0]!\r\n",
                             "WriteRegister VIRTEX5_CMD_FIFO error reg[3]!\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find("--> OutCom"), std::string::npos) << "traffic lines need IsDebug";
}

TEST_F(FrameTransportTest, TrafficLinesWhileDebugging) {
    auto& sim = Open();
    param->IsDebug = 1;
    uint8_t frame[16] = {0x55, 0x20, 0x84, 0x13, 0xF0, 0x05};
    board.OutCom(frame, 16, board.CommandTimeout());
    // This frame is kept out of the log but still travels: the count of two frames at the end
    // includes it.
    uint8_t hidden[16] = {0xFF, 0x01};
    board.OutCom(hidden, 16, board.CommandTimeout());
    sim.QueueMessage(0, {0x55, 0x00, 0x01, 0x03, 0x20, 0x07});
    uint8_t message[16];
    int size = 0;
    ASSERT_EQ(board.InCom(message, &size), 1);
    const std::string log = CommandLog();
    // The log prints bytes in lower case without leading zeros, 0x05 as 0x5. The closing 0x4b
    // shows that the line is written after the CRC was stored.
    EXPECT_NE(log.find(" --> OutCom: 16 bytes ( 0x55 0x20 0x84 0x13 0xf0 0x5 0x0 0x0 0x0 0x0 0x0 "
                       "0x0 0x0 0x0 0x0 0x4b )\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("0xff 0x1"), std::string::npos)
        << "a frame starting with 0xFF leaves no line";
    EXPECT_NE(log.find(" <-- InCom : 16 bytes ( 0x55 0x0 0x1 0x3 0x20 0x7 "), std::string::npos);
    EXPECT_EQ(sim.Frames(0).size(), 2u);
}

TEST_F(FrameTransportTest, TheSecondCardGetsItsFramesThroughWritePipe1) {
    param->OutputCardNum = 2;
    param->IsDebug = 1;
    auto& sim = Open({0, 1});
    uint8_t frame[16] = {0x55, 0x11, 0x13, 0x07, 0xF0};
    // The last argument picks the card: 1 sends to the second one, and the first must receive
    // nothing.
    EXPECT_EQ(board.OutCom(frame, 16, board.CommandTimeout(), 1), 16);
    EXPECT_TRUE(sim.Frames(0).empty());
    ASSERT_EQ(sim.Frames(1).size(), 1u);
    EXPECT_FALSE(sim.Frames(1)[0].crcError);
    const std::string log = CommandLog();
    EXPECT_NE(log.find("/////WritePipe1/////\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" --> OutCom(2): 16 bytes ( 0x55 0x11 0x13 0x7 0xf0 "), std::string::npos);

    param->OutputCardNum = 1;
    board.RescanDevices();
    EXPECT_EQ(board.WritePipe1(frame, 16, board.CommandTimeout()), 0) << "no card 1";
}

TEST_F(FrameTransportTest, InComReadsWholeMessagesOnly) {
    auto& sim = Open();
    uint8_t message[16] = {};
    // Starts at -1 so that the 0 below must have been written by InCom.
    int size = -1;
    EXPECT_EQ(board.InCom(message, &size), 0);
    EXPECT_EQ(size, 0) << "an empty FIFO";

    sim.QueueMessage(0, {0x55, 0x00, 0x01, 0x03, 0x20, 0x01, 0x78, 0x56, 0x34, 0x12});
    ASSERT_EQ(board.InCom(message, &size), 1);
    EXPECT_EQ(size, 16);
    // Only 15 bytes are compared, as the last one is the CRC. The zero CRC over all 16 bytes then
    // checks that one.
    const uint8_t expected[15] = {0x55, 0x00, 0x01, 0x03, 0x20, 0x01, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(message, expected, 15), 0);
    EXPECT_EQ(CalcFrameCrc(message, 16), 0);

    // Two words that stay two: three short waits, then they are dropped.
    param->IsDebug = 1;
    // Runs the program's clock faster, so that the waits for the missing words take little real
    // time.
    platform::ScopedClockScale fast(40);
    // Queued on the card itself and due at once, then cut to two of its four words, so that InCom
    // finds a message that never completes.
    sim.Card(0).QueueMessage({0x55, 1, 2, 3, 4, 5, 6, 7}, std::chrono::steady_clock::now());
    sim.Card(0).TruncateLastMessage(2);
    size = -1;
    EXPECT_EQ(board.InCom(message, &size), 0);
    EXPECT_EQ(size, 0);
    // The leftover words must go. If they stayed, the next message would be read from the middle
    // and every later one would be shifted by two words.
    EXPECT_EQ(sim.Card(0).PeekRegister(0x30), 0u) << "the broken message left the FIFO";
    EXPECT_NE(CommandLog().find("VIRTEX5_MSG_FIFO_DEPTH < 4\r\n"), std::string::npos);

    sim.DropCard(0);
    // A caller cannot use the size to notice a failed read. The old value stays, and only the
    // return value of 0 tells.
    size = 5;
    EXPECT_EQ(board.InCom(message, &size), 0);
    EXPECT_EQ(size, 5) << "a failed register read leaves the size alone";
    EXPECT_NE(CommandLog().find("ReadRegister VIRTEX5_MSG_FIFO_DEPTH error!\r\n"),
              std::string::npos);
}

TEST_F(FrameTransportTest, FramesGoOutWholeWhenTwoThreadsSendAtOnce) {
    auto& sim = Open();
    constexpr int kPerThread = 150;
    // Failures are counted here and checked after the joins, so the sending threads share nothing
    // but the board and this counter.
    std::atomic<int> short_{0};
    auto send = [&](uint8_t sender) {
        for (int i = 0; i < kPerThread; ++i) {
            uint8_t frame[16] = {0x55,
                                 0x20,
                                 0x00,
                                 0x23,
                                 0xF0,
                                 sender,
                                 static_cast<uint8_t>(i),
                                 static_cast<uint8_t>(i >> 8)};
            if (board.OutCom(frame, 16, board.CommandTimeout()) != 16) ++short_;
        }
    };
    std::thread a(send, 1);
    std::thread b(send, 2);
    a.join();
    b.join();
    EXPECT_EQ(short_, 0);
    const auto frames = sim.Frames(0);
    ASSERT_EQ(frames.size(), 2u * kPerThread);
    // Indexed by the sender's number, 1 or 2, so entry 0 stays unused.
    int next[3] = {0, 0, 0};
    for (const auto& f : frames) {
        // Words of two frames mixed together would almost surely fail the CRC, and a lost or
        // doubled frame would change the count of 300 or break the numbering.
        ASSERT_FALSE(f.crcError);
        const uint8_t sender = f.bytes[5];
        ASSERT_TRUE(sender == 1 || sender == 2);
        EXPECT_EQ(f.bytes[6] | f.bytes[7] << 8, next[sender]++)
            << "frames of a thread keep their order";
    }
}

TEST_F(FrameTransportTest, MessagesComeBackThroughTheDecoder) {
    auto& sim = Open();
    sim.SetInterpreter(std::make_shared<EchoInterpreter>());
    uint8_t frame[16] = {0x55, 0x20, 0x00, 0x13, 0xF0, 0x2A};  // command 768, one byte
    ASSERT_EQ(board.OutCom(frame, 16, board.CommandTimeout()), 16);
    uint8_t raw[16] = {};
    int length = 0;
    // Byte 3 of the reply is 0x13, of which only the low three bits count: 0x300 plus the raised
    // low byte 0x01 is 769.
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, raw, &length), 4000 + 769);
    EXPECT_EQ(length, 16);
    EXPECT_EQ(raw[2], 0x01);
    EXPECT_EQ(raw[5], 0x2A);
    EXPECT_EQ(board.MessageBuffer()[2], 0x01) << "the message stays at the buffer's start";
    EXPECT_FALSE(board.lastFromCard1);
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, raw, &length), 0) << "nothing more waits";
}

TEST_F(FrameTransportTest, TheSecondCardIsReadWhenTheFirstHasNothing) {
    param->OutputCardNum = 2;
    auto& sim = Open({0, 1});
    sim.QueueMessage(1, {0x55, 0x00, 0x05, 0x05, 0x3A, 0x03, 0x40});
    // The three output arguments may be null when the caller wants only the result. Bytes 0x05 and
    // 0x05 give number 0x505.
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), 4000 + 0x505);
    EXPECT_TRUE(board.lastFromCard1);
    sim.QueueMessage(0, {0x55, 0x00, 0x05, 0x05, 0x20});
    // The two cards now hold different numbers, 0x505 and 0x506, so the result alone shows which
    // one was read. The message of card 1 is still waiting when the test ends.
    sim.QueueMessage(1, {0x55, 0x00, 0x06, 0x05, 0x20});
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), 4000 + 0x505);
    EXPECT_FALSE(board.lastFromCard1) << "card 0 goes first";
}

TEST_F(FrameTransportTest, TheStandInsFailuresAsTheProgramSeesThem) {
    auto& sim = Open();
    const SimFrame message{0x55, 0x00, 0x01, 0x03, 0x20};

    // A message with a wrong CRC is dropped with a line, whatever IsDebug says.
    sim.CorruptMessageCrc(1);
    sim.QueueMessage(0, message);
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(board.decoded, 0);
    EXPECT_NE(CommandLog().find(" LAST COMMAND CRC ERROR!\r\n"), std::string::npos);

    // The board's answer to a frame with a bad CRC fails the check as well.
    uint8_t bad[16] = {0x55, 0x20, 0x84, 0x13, 0xF0, 0x05};
    board.OutCom(bad, 15, board.CommandTimeout());
    EXPECT_TRUE(sim.Frames(0).back().crcError);
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(board.decoded, 0);

    // A silent board: nothing ever comes.
    sim.SetSilent(true);
    // This message must be lost and not merely held back. If it turned up once the silence ends,
    // the late answer below would seem to come too early.
    sim.QueueMessage(0, message);
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), 0);
    sim.SetSilent(false);

    // A late board: the answer comes, no sooner than its delay however long
    // the test takes to look.
    sim.SetAnswerDelay(std::chrono::milliseconds(60));
    // Taken before the message is queued, so the measured time cannot come out shorter than the
    // delay.
    const auto queued = std::chrono::steady_clock::now();
    sim.QueueMessage(0, message);
    int answer = 0;
    // Reading takes the message out of the FIFO, so the result is kept inside the polled
    // condition. A second read afterwards would find nothing.
    ASSERT_TRUE(stelmar_test::WaitUntil([&] { return (answer = board.ReadDeviceMessage(nullptr, nullptr, nullptr)) != 0; }));
    EXPECT_GE(std::chrono::steady_clock::now() - queued, std::chrono::milliseconds(60));
    EXPECT_EQ(answer, 4000 + 769);

    // A lost card is a broken read until the reconnect finds it gone.
    sim.DropCard(0);
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), 0);
    EXPECT_NE(CommandLog().find("ReadRegister VIRTEX5_MSG_FIFO_DEPTH error!"), std::string::npos);
    board.RescanDevices();
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), 0) << "no card 0";
    sim.RestoreCard(0);
    board.RescanDevices();
    // Raised after the rescan, with only card 0 present: a missing second card gives
    // kMsgNotConnected, while the missing single card above gave a plain 0.
    param->OutputCardNum = 2;
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, nullptr, nullptr), kMsgNotConnected);
}

}  // namespace
