// Golden board messages through the decoder: the code each gives, the values
// it leaves in the reply record, and the answers the program sends itself.

#include "device/MessageDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameHex.h"
#include "device/DeviceMessageCode.h"
#include "platform/TempProgramFolder.h"

namespace {

// One frame handed to Send: the card it was addressed to and its first fifteen bytes as hex text,
// so that a test can compare it with a literal.
struct SentFrame {
    int card;
    std::string bytes;
};

// Stands in for the board link. It records what the decoder sends and how long it would wait,
// without sleeping, and hands out follow-up messages that the test has queued beforehand.
class FakeIo : public MessageIo {
public:
    void Send(const DeviceCommandFrame& frame, int card) override {
        sent.push_back({card, Head15(frame)});
        events.push_back("send");
    }
    // Rows leave in the order they were queued. An empty queue returns false and leaves the
    // message untouched, which is how the tests play a board that stops answering.
    bool ReadFollowUp(DeviceMessage& message) override {
        if (rows.empty()) return false;
        message = rows.front();
        rows.pop_front();
        return true;
    }
    void Wait(int ms) override {
        waits.push_back(ms);
        events.push_back("wait " + std::to_string(ms));
    }

    std::vector<SentFrame> sent;
    std::vector<int> waits;
    // Sends and waits share this list because the separate lists lose the order between them. The
    // connect test needs it to see that a wait falls between two particular sends.
    std::vector<std::string> events;
    std::deque<DeviceMessage> rows;
};

// GoogleTest builds a fresh fixture for each test, so settings, recorded frames and reply start
// anew there. Within one test they persist from one Decode to the next, and several checks rely on
// a value left by an earlier message.
class MessageDecoderTest : public ::testing::Test {
protected:
    // fromCard1 tells the decoder which card the message came in on; it matters where two units
    // number their heads alike.
    int Decode(const std::string& hex, bool fromCard1 = false) {
        return MessageDecoder::Decode(settings, io, reply, Hex(hex), fromCard1);
    }

    BoardSettings settings;
    FakeIo io;
    // Value-initialised, so a field that no message has written reads 0 and a stray store shows
    // up.
    DeviceReplyBlock reply{};
};

// Byte 2 and the low three bits of byte 3 form the message number, and the high nibble of byte 3
// is the count. 05 25 is thus number 0x505, or 1285, with count 2. The messages here carry no
// values after the header.
TEST_F(MessageDecoderTest, MessagesThatOnlyCarryTheirCode) {
    const struct {
        const char* message;
        int code;
    } cases[] = {
        {"55 00 15 03 20", 4022}, {"55 00 95 03 20", 4031}, {"55 00 99 03 20", 4008},
        {"55 00 9B 03 20", 4009}, {"55 00 15 07 20", 4007}, {"55 00 40 07 20", 3571},
        {"55 00 41 07 20", 3573}, {"55 00 43 07 20", 3711}, {"55 00 45 07 20", 3713},
        {"55 00 51 07 20", 3579}, {"55 00 53 07 20", 3581}, {"55 00 55 07 20", 3583},
        {"55 00 90 07 20", 3575}, {"55 00 91 07 20", 3577}, {"55 00 B0 07 20", 3596},
        {"55 00 B1 07 20", 3598}, {"55 00 F4 01 20", 0},    {"55 00 00 01 20", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.message), c.code) << c.message;
        // The list is not cleared between cases, so a frame sent for one message also fails the
        // cases after it.
        EXPECT_TRUE(io.sent.empty()) << c.message;
    }
}

// Byte 5 picks the axis and the bytes after it are a signed little-endian 32-bit value: 78 56 34
// 12 reads 0x12345678 and FE FF FF FF reads -2. Axis 5 has no position field and gives no code.
TEST_F(MessageDecoderTest, PositionByAxis) {
    EXPECT_EQ(Decode("55 00 01 03 20 01 78 56 34 12"), MSG_Y_POSITION);
    EXPECT_EQ(reply.axisPos1, 0x12345678);
    EXPECT_EQ(Decode("55 00 01 03 20 00 FE FF FF FF"), MSG_X_POSITION);
    EXPECT_EQ(reply.axisPos0, -2);
    EXPECT_EQ(Decode("55 00 01 03 20 02 05"), MSG_BEAM_POSITION);
    EXPECT_EQ(reply.axisPos2, 5);
    EXPECT_EQ(Decode("55 00 01 03 20 03 06"), MSG_LIFT_POSITION);
    EXPECT_EQ(reply.axisPos3, 6);
    EXPECT_EQ(Decode("55 00 01 03 20 04 07"), MSG_ROLLER_POSITION);
    EXPECT_EQ(reply.axisPos4, 7);
    EXPECT_EQ(Decode("55 00 01 03 20 05 09"), MSG_NONE);
}

// Byte 3 is 4B here, where the plain position message has 03. Its low three bits are still 3, so
// the number stays 0x301; bit 3 of that byte is bit 11 of the pair and must be masked off.
TEST_F(MessageDecoderTest, BitElevenIsNotPartOfTheNumber) {
    EXPECT_EQ(Decode("55 00 01 4B 20 00 10"), MSG_X_POSITION);
    EXPECT_EQ(reply.axisPos0, 0x10);
}

// The second unit's heads start at index 16. Either the second card or the sender byte 3A adds
// that offset: head 3 from card 1 lands in 19, head 4 from 3A in 20, and head 4 from 20 on the
// first card stays 4.
TEST_F(MessageDecoderTest, HeadTemperatureOfTheSecondUnit) {
    EXPECT_EQ(Decode("55 00 05 25 20 03 2A", true), MSG_HEAD_TEMP);
    EXPECT_EQ(reply.headTemp[19], 0x2A);
    EXPECT_EQ(Decode("55 00 05 25 3A 04 2B"), MSG_HEAD_TEMP);
    EXPECT_EQ(reply.headTemp[20], 0x2B);
    EXPECT_EQ(Decode("55 00 05 25 20 04 2C"), MSG_HEAD_TEMP);
    EXPECT_EQ(reply.headTemp[4], 0x2C);
}

// An index is computed from board bytes, so it has to be checked after the unit offset is added:
// 0x10 from sender 3A becomes 16 + 16 = 32, one past the last head index.
TEST_F(MessageDecoderTest, IndexesFromTheBoardOutsideTheRecordDropTheMessage) {
    TempProgramFolder home;  // the drop is logged
    // Creates the folder that is listed below, since directory_iterator throws on a missing one.
    // The file is empty and adds nothing to the collected text.
    home.Write("test/.keep", "");
    EXPECT_EQ(Decode("55 00 05 25 3A 10 2A"), MSG_NONE);                 // head 32
    EXPECT_EQ(Decode("55 00 02 75 20 28 01 02 03 04 05 06"), MSG_NONE);  // head 40, count 7
    EXPECT_EQ(Decode("55 00 95 17 20 06 01 02 03 04 05 06"), MSG_NONE);  // medium 6
    const DeviceReplyBlock zero{};
    // Compares the whole record, so a store into any field, not just the indexed one, would be
    // noticed.
    EXPECT_EQ(std::memcmp(&reply, &zero, sizeof reply), 0);
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(home.PathOf("test")))
        log += home.Read("test/" + entry.path().filename().string());
    EXPECT_NE(log.find("MESSAGE 1285 DROPPED: INDEX 32 OUT OF RANGE!"), std::string::npos) << log;
    EXPECT_NE(log.find("MESSAGE 1941 DROPPED"), std::string::npos) << log;
}

TEST_F(MessageDecoderTest, HeadVoltagesByCountAndHeadModel) {
    // count 3: a pair of values, or a Ricoh channel
    settings.head = HeadKind::Kyocera;
    // Head 2 owns slots 4 and 5. With no voltage range set, the Kyocera window is 240 to 495, so
    // byte 0x0A gives 10 - 16 + 256 = 250 and 0x14 gives 260.
    EXPECT_EQ(Decode("55 00 02 35 20 02 0A 14"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[4], 250);
    EXPECT_EQ(reply.g_headVoltageReply[5], 260);
    // With the model's range the answer reads in the window from its lowest
    // voltage: 21.8 V (byte 0xEA) and 28.0 V (byte 0x28) of an 18-28 V model.
    settings.minJetVoltage = 18;
    settings.maxJetVoltage = 28;
    // The window now runs from 180 to 435. Byte 0xEA is 234 - 16 = 218, already inside; byte 0x28
    // is 40 - 16 = 24, below it, so 256 is added to give 280.
    EXPECT_EQ(Decode("55 00 02 35 20 02 EA 28"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[4], 218);
    EXPECT_EQ(reply.g_headVoltageReply[5], 280);
    settings.head = HeadKind::KM1024i;
    EXPECT_EQ(Decode("55 00 02 35 20 02 0A 14"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[4], 10);
    EXPECT_EQ(reply.g_headVoltageReply[5], 20);
    // A single-channel head (a Polaris) answers for its channel alone.
    settings.head = HeadKind::Other;
    settings.voltagePairs = false;
    // Clears what the earlier messages left, so that the zeros expected in slots 10 and 11 prove
    // that this answer did not write there.
    reply = DeviceReplyBlock{};
    // Without pairs, byte 5 is the slot itself: channel 5 takes 0xDC, 220. Read as a pair it would
    // have filled slots 10 and 11, and the trailing FF is not stored there.
    EXPECT_EQ(Decode("55 00 02 35 20 05 DC FF"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[5], 220);
    EXPECT_EQ(reply.g_headVoltageReply[10], 0);
    EXPECT_EQ(reply.g_headVoltageReply[11], 0);
    settings.voltagePairs = true;
    settings.head = HeadKind::RicohGen5;
    // For Gen5 the bytes are head, channel and value. Head 1, channel 1 gives slot 1 * 4 + 1 * 2 =
    // 6, and the value 100 is written to that slot and the next.
    EXPECT_EQ(Decode("55 00 02 35 20 01 01 64"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[6], 100);
    EXPECT_EQ(reply.g_headVoltageReply[7], 100);
    settings.head = HeadKind::RicohGen6;
    // Gen6 addresses a single slot per channel: head 2, channel 3 is 2 * 4 + 3 = 11.
    EXPECT_EQ(Decode("55 00 02 35 20 02 03 65"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[11], 101);
    // count 2, 5 and 7, whatever the head
    EXPECT_EQ(Decode("55 00 02 25 20 09 33"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[9], 0x33);
    // Count 5 is the head and four values. Head 1 has the slots 2 and 3, each with a second value
    // 64 places further on, in 66 and 67.
    EXPECT_EQ(Decode("55 00 02 55 20 01 0A 0B 0C 0D"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(reply.g_headVoltageReply[2], 0x0A);
    EXPECT_EQ(reply.g_headVoltageReply[66], 0x0B);
    EXPECT_EQ(reply.g_headVoltageReply[3], 0x0C);
    EXPECT_EQ(reply.g_headVoltageReply[67], 0x0D);
    // Head 0x0F from sender 3A is 15 + 16 = 31, the highest one accepted. The first three values
    // go to the odd slot 63 and its places 64 and 128 further on, the last three to the even slot
    // 62 likewise, up to index 191.
    EXPECT_EQ(Decode("55 00 02 75 3A 0F 01 02 03 04 05 06"), MSG_HEAD_VOLTAGE);  // head 31
    EXPECT_EQ(reply.g_headVoltageReply[62], 4);
    EXPECT_EQ(reply.g_headVoltageReply[126], 5);
    EXPECT_EQ(reply.g_headVoltageReply[190], 6);
    EXPECT_EQ(reply.g_headVoltageReply[63], 1);
    EXPECT_EQ(reply.g_headVoltageReply[127], 2);
    EXPECT_EQ(reply.g_headVoltageReply[191], 3);
    // another count stores nothing, still the voltage code
    const DeviceReplyBlock before = reply;
    EXPECT_EQ(Decode("55 00 02 45 20 01 0A 0B 0C"), MSG_HEAD_VOLTAGE);
    EXPECT_EQ(std::memcmp(&reply, &before, sizeof reply), 0);
}

// Byte 5 is the key's sub-code. Sub-code 0x55 comes with two extra bytes, and the check after the
// loop shows that they do not end up in the waveform answer fields.
TEST_F(MessageDecoderTest, KeysBySubCode) {
    const struct {
        const char* message;
        int code;
    } cases[] = {
        {"55 00 06 11 20 02", MSG_KEY_PAUSE},      {"55 00 06 11 20 03", MSG_KEY_CONTINUE},
        {"55 00 06 11 20 20", MSG_KEY_HEIGHT},     {"55 00 06 11 20 E0", MSG_KEY_HEIGHT},
        {"55 00 06 11 20 21", MSG_KEY_HEAD_CYCLE}, {"55 00 06 11 20 55 01 02", MSG_NONE},
        {"55 00 06 11 20 00", MSG_NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.message), c.code) << c.message;
    EXPECT_EQ(reply.waveReplySel1, 0) << "an unknown key is no waveform answer";
    // C1 and 01 both give the start key and differ in printRequestFlag. The second message must
    // reset the flag to 0, or a request would outlast its key.
    EXPECT_EQ(Decode("55 00 06 11 20 C1"), MSG_START_KEY);
    EXPECT_EQ(reply.printRequestFlag, 1);
    EXPECT_EQ(Decode("55 00 06 11 20 01"), MSG_START_KEY);
    EXPECT_EQ(reply.printRequestFlag, 0);
}

TEST_F(MessageDecoderTest, ValuesOfRepliesAndAlarms) {
    EXPECT_EQ(Decode("55 00 09 81 20 01 02 03 04 05 06 07 08"), MSG_ALARM);
    EXPECT_EQ(ToHex(reply.alarmBits1, 8), "01 02 03 04 05 06 07 08");
    EXPECT_EQ(Decode("55 00 0E 81 20 20 02 05 01 00 00 00 09"), MSG_INPUTS);
    EXPECT_EQ(ToHex(reply.alarmBits2, 8), "20 02 05 01 00 00 00 09");
    EXPECT_EQ(Decode("55 00 05 11 20 03"), MSG_SYSTEM_ALARMS);
    EXPECT_EQ(reply.reply261, 3);
    EXPECT_EQ(Decode("55 00 0C 21 20 07 08"), MSG_REPLY_268);
    EXPECT_EQ(ToHex(reply.reply268, 2), "07 08");
    EXPECT_EQ(Decode("55 00 62 21 20 01 02"), MSG_REPLY_354);
    EXPECT_EQ(ToHex(reply.reply354, 2), "01 02");
    EXPECT_EQ(Decode("55 00 81 31 20 04 05 06"), MSG_WAVE_SET);
    EXPECT_EQ(reply.waveReplySel1, 4);
    EXPECT_EQ(reply.waveReplySel2, 5);
    EXPECT_EQ(reply.waveReplyStatus, 6);
    EXPECT_EQ(Decode("55 00 89 31 30 01 02 03"), MSG_WAVE_FILE);
    EXPECT_EQ(ToHex(reply.waveFileReply, 3), "01 02 03");
    EXPECT_EQ(Decode("55 00 03 23 20 03 07"), MSG_TRAVEL_CHECKED);
    EXPECT_EQ(reply.reply771, 7);
    // Axis 3 is stored twice, in its own slot and in the copy: 40 E2 01 00 is 0x0001E240, 123456.
    // The next message, for axis 0, must leave that copy alone.
    EXPECT_EQ(Decode("55 00 06 53 20 03 40 E2 01 00"), MSG_AXIS_VALUE);
    EXPECT_EQ(reply.axisValue[3], 123456);
    EXPECT_EQ(reply.axisValue3Copy, 123456);
    EXPECT_EQ(reply.axisAnswered, 3);
    EXPECT_EQ(Decode("55 00 06 53 20 00 10 27 00 00"), MSG_AXIS_VALUE);
    EXPECT_EQ(reply.axisValue[0], 10000);
    EXPECT_EQ(reply.axisValue3Copy, 123456);
    EXPECT_EQ(reply.axisAnswered, 0) << "the X travel's answer, its queries tell by this";
    EXPECT_EQ(Decode("55 00 06 53 20 07 01 00 00 00"), MSG_AXIS_VALUE);
    EXPECT_EQ(reply.axisAnswered, 7);
    EXPECT_EQ(Decode("55 00 09 23 20 00 01"), MSG_COMPENSATION_SET);
    EXPECT_EQ(reply.reply777, 1);
    // Two little-endian 16-bit values follow the byte at index 5: 14 00 is 20 and 0A 00 is 10.
    EXPECT_EQ(Decode("55 00 0B 53 20 01 14 00 0A 00"), MSG_COMPENSATION);
    EXPECT_EQ(reply.compensationA, 20);
    EXPECT_EQ(reply.compensationB, 10);
    EXPECT_EQ(Decode("55 00 11 13 20 02"), MSG_AXIS_RESET_Z);
    EXPECT_EQ(Decode("55 00 11 13 20 09"), MSG_NONE);
    EXPECT_EQ(Decode("55 00 46 43 11 00 78 56 34 12"), MSG_MOTOR_COUNTER);
    EXPECT_EQ(reply.counter838, 0x12345678);
    EXPECT_EQ(Decode("55 00 46 85 40 0A 14 1E 28 32 3C 46 50"), MSG_MAIN_TANK_LEVELS);
    EXPECT_EQ(ToHex(reply.inkBlock1349, 8), "0A 14 1E 28 32 3C 46 50");
    EXPECT_EQ(Decode("55 00 48 85 40 FF 01 02 03 04 05 06 07"), MSG_SUB_TANK_LEVELS);
    EXPECT_EQ(ToHex(reply.inkBlock1351, 8), "FF 01 02 03 04 05 06 07");
    EXPECT_EQ(Decode("55 00 52 45 40 01 02 03 04"), MSG_INK_PARAM);
    EXPECT_EQ(Decode("55 00 5F 45 40 05 06 07 08"), MSG_INK_CLEAR);
    EXPECT_EQ(ToHex(reply.inkParamReply, 4), "05 06 07 08");
    EXPECT_EQ(Decode("55 00 92 35 20 02 01 00"), MSG_LAMP_STATUS);
    EXPECT_EQ(ToHex(reply.lampStatus, 3), "02 01 00");
    EXPECT_EQ(Decode("55 00 97 45 20 01 02 03 04"), MSG_AUX_LAMP_STATUS);
    // The order changes on the way in: the fourth byte received is stored second, and the second
    // and third move up behind it.
    EXPECT_EQ(ToHex(reply.auxLampStatus, 4), "01 04 02 03");
    EXPECT_EQ(Decode("55 00 74 17 20 02"), MSG_PURGE_REPLY);
    EXPECT_EQ(reply.reply1908, 2);
    EXPECT_EQ(Decode("55 00 82 17 20 00"), MSG_HEIGHT_DETECTED);
    // The flag is the inverse of the byte: 00 sets it to 1 and 01 clears it.
    EXPECT_EQ(reply.heightDetectZero, 1);
    EXPECT_EQ(Decode("55 00 82 17 20 01"), MSG_HEIGHT_DETECTED);
    EXPECT_EQ(reply.heightDetectZero, 0);
    EXPECT_EQ(Decode("55 00 93 17 20 04"), MSG_MEDIA_COUNT);
    EXPECT_EQ(reply.mediaCount, 4);
    EXPECT_EQ(Decode("55 00 95 37 20 05 01 02 03 04 05 06"), MSG_MEDIA_RESULT);
    // Medium 5 is the last one accepted. The second group of three bytes, little-endian, goes to
    // slot 5 and the first group to slot 5 + 6 = 11.
    EXPECT_EQ(reply.mediaResult[5], 0x060504);
    EXPECT_EQ(reply.mediaResult[11], 0x030201);
}

// With state 0, byte 6 selects the A or the B fields. In the third message the state is 3: it is
// recorded, but the values 0x12 and 0x22 are not taken, so A still holds the first answer's 16.
TEST_F(MessageDecoderTest, LampReplyByState) {
    EXPECT_EQ(Decode("55 00 94 55 20 00 00 10 00 00 00 20 00"), MSG_LAMP_REPLY);
    EXPECT_EQ(reply.lampReplyA, 16);
    EXPECT_EQ(reply.lampReplyA16, 32);
    EXPECT_EQ(Decode("55 00 94 55 20 00 01 11 00 00 00 21 00"), MSG_LAMP_REPLY);
    EXPECT_EQ(reply.lampReplyB, 17);
    EXPECT_EQ(reply.lampReplyB16, 33);
    EXPECT_EQ(Decode("55 00 94 55 20 03 00 12 00 00 00 22 00"), MSG_LAMP_REPLY);
    EXPECT_EQ(reply.lampReplyState, 3);
    EXPECT_EQ(reply.lampReplyA, 16);
}

// Byte 6 is the accessory's reply number, 0x16 for 22 and 0x13 for 19. For 22, bytes 5, 6 and 9
// are kept, and byte 5 chooses between the two records. From sender 20 the same number gives the
// motion parameter code when byte 9 is 0 and the accessory code when it is 1.
TEST_F(MessageDecoderTest, AccessoryReplies) {
    EXPECT_EQ(Decode("55 00 60 81 70 01 16 00 00 05"), MSG_ACCESSORY_22);
    EXPECT_EQ(ToHex(reply.accessoryReply22, 3), "01 16 05");
    EXPECT_EQ(Decode("55 00 60 81 70 02 16 00 00 06"), MSG_ACCESSORY_22);
    EXPECT_EQ(ToHex(reply.accessoryReply22b, 3), "02 16 06");
    EXPECT_EQ(Decode("55 00 60 81 20 04 16 00 00 00"), MSG_MOTION_PARAM);
    EXPECT_EQ(Decode("55 00 60 81 20 04 16 00 00 01"), MSG_ACCESSORY);
    EXPECT_EQ(Decode("55 00 60 81 70 06 13 00 00 01 02 03 04"), MSG_ACCESSORY);
    EXPECT_EQ(ToHex(reply.accessoryReply19, 4), "01 02 03 04");
    EXPECT_EQ(Decode("55 00 60 81 70 06 20 00 20"), MSG_ACCESSORY);
}

// The same echo from sender 30 must neither give a code nor start the resets. From sender 20 it
// sets off six frames, with the unit in byte 1 and the card beside it.
TEST_F(MessageDecoderTest, ConnectEchoOnlyFromTheMainController) {
    settings.outputCardNum = 2;
    EXPECT_EQ(Decode("55 00 01 01 30"), MSG_NONE);
    EXPECT_TRUE(io.sent.empty());
    EXPECT_EQ(Decode("55 00 01 01 20"), MSG_BOARD_READY);
    const std::vector<std::string> expected = {
        "55 11 00 01 F0 00 00 00 00 00 00 00 00 00 00",
        "55 11 00 01 F0 00 00 00 00 00 00 00 00 00 00",
        "55 10 00 01 F0 00 00 00 00 00 00 00 00 00 00",
        "55 30 00 01 F0 00 00 00 00 00 00 00 00 00 00",
        "55 30 00 01 F0 00 00 00 00 00 00 00 00 00 00",
        "55 3A 00 01 F0 00 00 00 00 00 00 00 00 00 00",
    };
    const int cards[] = {0, 1, 0, 0, 1, 0};
    ASSERT_EQ(io.sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(io.sent[i].bytes, expected[i]) << i;
        EXPECT_EQ(io.sent[i].card, cards[i]) << i;
    }
    // Events 0 to 2 are the first three sends, so index 3 places the wait just before the first
    // frame to unit 30.
    EXPECT_EQ(io.events[3], "wait 2000") << "the head units get their reset after the wait";
}

// Which units are answered depends on the card counts. The settings carry over from step to step,
// so sent is cleared before each new set of checks and moveCardNum stays 2 from the middle of the
// test on.
TEST_F(MessageDecoderTest, AnswersOfJobEndPauseAndBoardFlash) {
    settings.outputCardNum = 2;
    EXPECT_EQ(Decode("55 00 93 03 20"), MSG_JOB_END_ACK);
    ASSERT_EQ(io.sent.size(), 1u);
    EXPECT_EQ(io.sent[0].card, 1);
    EXPECT_EQ(io.sent[0].bytes, "55 30 93 03 F0 00 00 00 00 00 00 00 00 00 00");

    io.sent.clear();
    settings.outputCardNum = 1;
    EXPECT_EQ(Decode("55 00 93 03 20"), MSG_JOB_END_ACK);
    EXPECT_TRUE(io.sent.empty());
    settings.moveCardNum = 2;
    // With one output card there is nothing to pass on to card 1, but a second move card brings a
    // frame to unit 3A on card 0.
    EXPECT_EQ(Decode("55 00 93 03 20"), MSG_JOB_END_ACK);
    ASSERT_EQ(io.sent.size(), 1u);
    EXPECT_EQ(io.sent[0].card, 0);
    EXPECT_EQ(io.sent[0].bytes, "55 3A 93 03 F0 00 00 00 00 00 00 00 00 00 00");

    io.sent.clear();
    settings.outputCardNum = 2;
    EXPECT_EQ(Decode("55 00 97 03 20"), MSG_PAUSE_ACK);
    ASSERT_EQ(io.sent.size(), 2u);
    EXPECT_EQ(io.sent[0].bytes, "55 11 12 07 F0 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(io.sent[1].card, 1);

    io.sent.clear();
    EXPECT_EQ(Decode("55 00 11 07 20"), MSG_FLASH_STARTED);
    const char* units[] = {"11", "11", "30", "3A", "3A"};
    const int cards[] = {0, 1, 0, 0, 1};
    ASSERT_EQ(io.sent.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(io.sent[i].bytes,
                  std::string("55 ") + units[i] + " 12 07 F0 00 00 00 00 00 00 00 00 00 00");
        EXPECT_EQ(io.sent[i].card, cards[i]);
    }
}

// Builds a waveform row: eight data bytes counting up from fill in bytes 5 to 12, and the row's
// index in byte 13. The sums are cut to a byte, so a fill of 0xFC would run on into 00.
DeviceMessage Row(int index, uint8_t fill) {
    DeviceMessage row = Hex("55 00 10 81 30");
    for (int i = 5; i < 13; ++i) row[i] = static_cast<uint8_t>(fill + i - 5);
    row[13] = static_cast<uint8_t>(index);
    return row;
}

TEST_F(MessageDecoderTest, WaveformReadBackOfThirtySixRows) {
    for (int i = 0; i < 36; ++i) io.rows.push_back(Row(i, static_cast<uint8_t>(i * 8)));
    EXPECT_EQ(Decode("55 00 83 31 30 02 05 00"), MSG_WAVE_QUERY);
    EXPECT_EQ(reply.waveReplySel1, 2);
    EXPECT_EQ(reply.waveReplySel2, 5);
    // Row 0 is not copied as it stands: it carries 00 to 07, but fills just seven slots, with a 0
    // on either side of its fifth byte. Row n from 1 on therefore starts at 7 + 8 * (n - 1).
    EXPECT_EQ(ToHex(reply.waveReadback, 7), "00 01 02 03 00 04 00");
    EXPECT_EQ(ToHex(reply.waveReadback + 7, 8), "08 09 0A 0B 0C 0D 0E 0F");
    // Last byte of row 32, at 7 + 8 * 31 + 7 = 262. It was sent as 263, which wraps to 7 in a
    // byte.
    EXPECT_EQ(reply.waveReadback[262], 32 * 8 + 7 - 256);
    // row 33 travels inverted: bytes 264..271 of the pattern, inverted back
    EXPECT_EQ(reply.waveReadback[263], static_cast<uint8_t>(~static_cast<uint8_t>(33 * 8)));
    // One wait for each row.
    EXPECT_EQ(io.waits.size(), 36u);
    EXPECT_EQ(io.waits[0], 10);
}

// Twenty rows arrive and then none. Row 19 starts at 7 + 8 * 18 and is kept, the place of row 20
// stays 0, and the result is no code, so a partial pattern is not reported as an answer.
TEST_F(MessageDecoderTest, WaveformReadBackBrokenOffKeepsTheRowsBefore) {
    for (int i = 0; i < 20; ++i) io.rows.push_back(Row(i, 0x40));
    EXPECT_EQ(Decode("55 00 83 31 30 01 01 00"), MSG_NONE);
    EXPECT_EQ(reply.waveReadback[7], 0x40);
    EXPECT_EQ(reply.waveReadback[7 + 8 * 18], 0x40);
    EXPECT_EQ(reply.waveReadback[7 + 8 * 19], 0);

    io.rows.clear();
    io.rows.push_back(Row(0, 1));
    // A message that is not a row ends the read-back just as silence does.
    io.rows.push_back(Hex("55 00 15 03 20"));  // a move done in the middle
    EXPECT_EQ(Decode("55 00 8B 31 30 01 01 00"), MSG_NONE);
}

// Unlike the waveform pattern, the file's rows are stored whole from slot 0, row n at 8 * n. Row
// 27 counts up from 0x1B. The empty queue at the end shows that all 28 rows were taken.
TEST_F(MessageDecoderTest, WaveformFileReadBackOfTwentyEightRows) {
    for (int i = 0; i < 28; ++i) io.rows.push_back(Row(i, static_cast<uint8_t>(i)));
    EXPECT_EQ(Decode("55 00 8B 31 30 03 04 00"), MSG_WAVE_FILE_READ);
    EXPECT_EQ(reply.waveFileHead, 3);
    EXPECT_EQ(reply.waveFileChannel, 4);
    EXPECT_EQ(ToHex(reply.waveFileReadback + 8 * 27, 8), "1B 1C 1D 1E 1F 20 21 22");
    EXPECT_TRUE(io.rows.empty());
}

}  // namespace
