// The board object and the stand-in speaking the board's language: frames on
// the wire byte for byte with their CRC, the stand-in's answers to every
// command the program waits on, the decoder's own answers, the board's
// unprompted messages and the waveform read-backs.

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "ProtocolFixture.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/SimModelCommands.h"
#include "device/DeviceMessageCode.h"

namespace {

using Lines = std::vector<std::string>;

// The first frame is written out with its CRC byte, 4B, so the checksum is also held to a fixed
// value and not just to WithCrc. Numbers travel low byte first, and a signed one as its magnitude
// and a sign byte: -300 is 2C 01 80 and 300 is 2C 01 00. The result is 16 whether a command makes
// one frame or two.
TEST_F(ProtocolTest, FramesOnTheWireCarryTheirCrc) {
    Connect();
    EXPECT_EQ(board->SendCommand(900, 5), 16);
    EXPECT_EQ(board->SendCommand(3663, 1, 0, -300, 300), 16);
    EXPECT_EQ(Received(0), (Lines{"55 20 84 13 F0 05 00 00 00 00 00 00 00 00 00 4B",
                                  WithCrc("55 70 84 13 F0 05"),
                                  WithCrc("55 20 85 85 F0 01 00 2C 01 80 2C 01 00")}));
    for (const auto& f : sim->Frames(0)) EXPECT_FALSE(f.crcError);
}

// One command fans out to several units, and the second card gets only two of the four frames.
TEST_F(ProtocolTest, RepeatsReachTheSecondCardAndTheSecondHeadUnit) {
    param->MoveCardNum = 2;
    Connect(2);
    EXPECT_EQ(board->SendCommand(3017), 16);
    EXPECT_EQ(Received(0), (Lines{WithCrc("55 11 13 07 F0"), WithCrc("55 30 13 07 F0"),
                                  WithCrc("55 3A 13 07 F0"), WithCrc("55 20 14 07 F0")}));
    EXPECT_EQ(Received(1), (Lines{WithCrc("55 11 13 07 F0"), WithCrc("55 3A 13 07 F0")}));

    sim->ClearFrames();
    // Head 20 belongs to the second card and is numbered there from 0 again: 20 - 16 = 4, sent as
    // 04, with 45 as 2D. The first card must see nothing.
    EXPECT_EQ(board->SendCommand(3542, 20, 45), 16);
    EXPECT_TRUE(Received(0).empty());
    EXPECT_EQ(Received(1), Lines{WithCrc("55 30 03 25 F0 04 2D")});
}

// The two results differ: 0 for a code that has no frame, -1 for a channel or code that is
// refused. Neither may leave anything on the wire.
TEST_F(ProtocolTest, CodesWithoutFramesAndRefusedChannels) {
    Connect();
    EXPECT_EQ(board->SendCommand(3097), 0);
    param->HeadManufacturer = "Ricoh Gen5";
    EXPECT_EQ(board->SendCommand(3546, 6), -1);
    EXPECT_EQ(board->SendDataCommand(9999, raw, 16), -1);
    EXPECT_TRUE(sim->Frames(0).empty());
}

TEST_F(ProtocolTest, ConnectEchoGoesToTheOtherUnitsAndTheirAnswersAreIgnored) {
    Connect();
    EXPECT_EQ(board->SendCommand(3000), 16);
    // The four frames after the first are the echo, which goes out while the ready message is
    // being read, so the wire is compared only after this wait.
    ASSERT_TRUE(Await(MSG_BOARD_READY));
    EXPECT_EQ(Received(0), (Lines{WithCrc("55 20 00 01 F0"), WithCrc("55 11 00 01 F0"),
                                  WithCrc("55 10 00 01 F0"), WithCrc("55 30 00 01 F0"),
                                  WithCrc("55 3A 00 01 F0")}));
    EXPECT_EQ(NextCode(200), 0) << "the units' own answers to the echo are not the board's";
}

// One row of the table below: the command, its five arguments in order, and the message code to
// expect, where 0 means that no answer is waited for.
struct Exchange {
    int code;
    std::array<int, 5> p;
    int expected;
};

// The rows share one board and run in order, since later ones read what earlier ones stored: 3542
// sets the temperature that 3543 asks for, 3545 the voltages for 3546, 1360 the value for 1361 and
// 3550 the lamp for 3551. Moving a row can change the values checked after the loop.
TEST_F(ProtocolTest, TheStandInAnswersWhatTheProgramWaitsFor) {
    param->HeadManufacturer = "KM512i";  // a pair head: the voltages below go as a pair
    Connect();
    model->SetInput(32, 2, 5, 1);
    const Exchange exchanges[] = {
        {3011, {-1, -1, -1, -1, 0}, MSG_X_POSITION},
        {3072, {-1, -1, -1, -1, 0}, MSG_Y_POSITION},
        {3080, {-1, -1, -1, -1, 0}, MSG_BEAM_POSITION},
        {3245, {-1, -1, -1, -1, 0}, MSG_LIFT_POSITION},
        {3400, {-1, -1, -1, -1, 0}, MSG_ROLLER_POSITION},
        {3012, {1234, -1, -1, -1, 0}, MSG_MOVE_DONE},
        {3073, {500, -1, -1, -1, 0}, MSG_MOVE_DONE},
        {3050, {100, -1, -1, -1, 0}, MSG_MOVE_DONE},
        {3247, {-1, -1, -1, -1, 0}, MSG_AXIS_RESET_LIFT},
        {3249, {-1, -1, -1, -1, 0}, MSG_TRAVEL_CHECKED},
        {3515, {-1, -1, -1, -1, 0}, MSG_AXIS_VALUE},
        {3525, {10, 20, -1, -1, 0}, MSG_COMPENSATION_SET},
        {3620, {-1, -1, -1, -1, 0}, MSG_COMPENSATION},
        {3222, {-1, -1, -1, -1, 0}, MSG_MOTOR_COUNTER},
        {3542, {3, 45, -1, -1, 0}, 0},
        {3543, {3, -1, -1, -1, 0}, MSG_HEAD_TEMP},
        {3545, {3, 150, 160, -1, 0}, 0},
        {3546, {3, -1, -1, -1, 0}, MSG_HEAD_VOLTAGE},
        {3567, {0, -1, -1, -1, 0}, MSG_MAIN_TANK_LEVELS},
        {3656, {0, -1, -1, -1, 0}, MSG_SUB_TANK_LEVELS},
        {1374, {1, 2, 3, -1, 0}, MSG_INK_CLEAR},
        {1360, {7, 0x1234, -1, -1, 0}, 0},
        {1361, {7, -1, -1, -1, 0}, MSG_INK_PARAM},
        {3550, {1, 80, 90, -1, 0}, 0},
        {3551, {-1, -1, -1, -1, 0}, MSG_LAMP_STATUS},
        {3651, {0, -1, -1, -1, 0}, MSG_LAMP_REPLY},
        {3654, {1, -1, -1, -1, 0}, MSG_AUX_LAMP_STATUS},
        {3702, {-1, -1, -1, -1, 0}, MSG_SYSTEM_ALARMS},
        {269, {32, 2, 5, -1, 0}, MSG_INPUTS},
        {353, {1, 1, -1, -1, 0}, MSG_REPLY_354},
        {352, {4, 6, 0x100, -1, 0}, MSG_MOTION_PARAM},
        {352, {6, 32, 0x2000, 2, 0}, MSG_ACCESSORY},
        {3710, {-1, -1, -1, -1, 0}, MSG_MOISTURIZE_STARTED},
        {3712, {-1, -1, -1, -1, 0}, MSG_MOISTURIZE_ENDED},
        {3578, {-1, -1, -1, -1, 0}, MSG_PURGE_STEP1_DONE},
        {3580, {-1, -1, -1, -1, 0}, MSG_PURGE_STEP2_DONE},
        {3582, {-1, -1, -1, -1, 0}, MSG_PURGE_STEP3_DONE},
        {3560, {-1, -1, -1, -1, 0}, MSG_HEIGHT_DETECTED},
        {3563, {0, -1, -1, -1, 0}, MSG_MEDIA_COUNT},
        {3565, {2, -1, -1, -1, 0}, MSG_MEDIA_RESULT},
        {3001, {-1, -1, -1, -1, 0}, MSG_PAUSE_ACK},
        {3016, {-1, -1, -1, -1, 0}, MSG_PRINTING},
        {3017, {-1, -1, -1, -1, 0}, MSG_FLASH_STOPPED},
        {3018, {-1, -1, -1, -1, 0}, MSG_JOB_END_ACK},
    };
    for (const Exchange& e : exchanges) {
        ASSERT_GT(board->SendCommand(e.code, e.p[0], e.p[1], e.p[2], e.p[3], e.p[4]), 0) << e.code;
        // An unexpected answer to a row with 0 is not missed: the next row would read it in place
        // of its own and fail.
        if (e.expected != 0) {
            EXPECT_EQ(NextCode(), e.expected) << "code " << e.code;
        }
    }
    EXPECT_EQ(NextCode(100), 0) << "one answer per command";

    // The values the answers carried.
    EXPECT_EQ(g_deviceReply.headTemp[3], 45);
    // For a pair head, head 3 fills entries 2 * 3 = 6 and 7.
    EXPECT_EQ(g_deviceReply.g_headVoltageReply[6], 150);
    EXPECT_EQ(g_deviceReply.g_headVoltageReply[7], 160);
    EXPECT_EQ(g_deviceReply.axisValue[0], 320000);
    // The command sent 10 and then 20; the reply's fields hold them the other way round.
    EXPECT_EQ(g_deviceReply.compensationA, 20);
    EXPECT_EQ(g_deviceReply.compensationB, 10);
    EXPECT_EQ(g_deviceReply.alarmBits2[3], 1) << "the door input";
    // The 1, 80 and 90 of command 3550 in hex. The line below likewise shows 7 and then 0x1234
    // with its low byte first.
    EXPECT_EQ(ToHex(g_deviceReply.lampStatus, 3), "01 50 5A");
    EXPECT_EQ(ToHex(g_deviceReply.inkParamReply, 4), "07 34 12 00");
    EXPECT_EQ(g_deviceReply.heightDetectZero, 0);
    EXPECT_EQ(model->AxisPosition(0), 1234);
    EXPECT_EQ(model->AxisPosition(1), 600) << "500 absolute, then 100 forward";
    // The table asked for this position before its 3012 move, so it is asked again to see 1234 in
    // the reply.
    board->SendCommand(3011);
    ASSERT_EQ(NextCode(), MSG_X_POSITION);
    EXPECT_EQ(g_deviceReply.axisPos0, 1234);
}

TEST_F(ProtocolTest, PauseAndFlashAnswersGoBackToTheFireUnit) {
    Connect(2);
    board->SendCommand(3001);
    ASSERT_EQ(NextCode(), MSG_PAUSE_ACK);
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Paused);
    // This frame is sent while the pause message is read, so NextCode has to come first. It goes
    // to both cards and is the last frame on each.
    EXPECT_EQ(Received(0).back(), WithCrc("55 11 12 07 F0"));
    EXPECT_EQ(Received(1).back(), WithCrc("55 11 12 07 F0"));
    board->SendCommand(3016);
    ASSERT_EQ(NextCode(), MSG_PRINTING);
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Printing);
}

TEST_F(ProtocolTest, UnpromptedMessagesOnRequest) {
    Connect();
    boardsim::SimControlChannel control(*sim);
    boardsim::AddBoardModelCommands(control, model);
    const struct {
        const char* command;
        int code;
    } cases[] = {
        {"key pause", MSG_KEY_PAUSE},
        {"key continue", MSG_KEY_CONTINUE},
        {"key height", MSG_KEY_HEIGHT},
        {"key head-cycle", MSG_KEY_HEAD_CYCLE},
        {"key start", MSG_START_KEY},
        {"alarm 2 5", MSG_ALARM},
        {"inputs 20 02 05 01 00 00 00 00", MSG_INPUTS},
        {"maintenance begin", MSG_MAINTENANCE_BEGIN},
        {"maintenance end", MSG_MAINTENANCE_END},
        {"pin 1 raise", MSG_PIN1_RAISED},
        {"pin 1 release", MSG_PIN1_RELEASED},
        {"pin 2 raise", MSG_PIN2_RAISED},
        {"pin 2 release", MSG_PIN2_RELEASED},
        {"message 923", MSG_FEED_DONE},
        {"message 1908 02", MSG_PURGE_REPLY},
        {"key start2", MSG_START_KEY},
    };
    // Each message is read before the next command, so a failure names its own command. The reply
    // block keeps its fields across the loop, which lets the checks below read what "alarm 2 5"
    // and "message 1908 02" left there.
    for (const auto& c : cases) {
        ASSERT_EQ(control.Execute(c.command), "OK") << c.command;
        EXPECT_EQ(NextCode(), c.code) << c.command;
    }
    EXPECT_EQ(g_deviceReply.printRequestFlag, 1);
    EXPECT_EQ(g_deviceReply.alarmBits1[1], 2);
    EXPECT_EQ(g_deviceReply.alarmBits1[2], 5);
    EXPECT_EQ(g_deviceReply.reply1908, 2);
    EXPECT_EQ(control.Execute("key 55"), "OK");
    // "OK" says only that the command was carried out; the decoder gives no code for this key.
    EXPECT_EQ(NextCode(200), 0) << "a key the program does not know";
    // rfind from position 0 can match only at the start, so this asks whether the answer begins
    // with ERR.
    EXPECT_NE(control.Execute("pin 3 raise").rfind("ERR", 0), std::string::npos);
    EXPECT_EQ(control.Execute("passes"), "OK passes=0");

    sim->ClearFrames();
    ASSERT_EQ(control.Execute("message 1809"), "OK");
    EXPECT_EQ(NextCode(), MSG_FLASH_STARTED);
    EXPECT_EQ(Received(0), (Lines{WithCrc("55 11 12 07 F0"), WithCrc("55 30 12 07 F0")}));
}

TEST_F(ProtocolTest, WaveformTablesAreStoredAndReadBack) {
    Connect();
    std::array<uint8_t, 271> w{};
    // Neighbouring bytes differ, so a table shifted or cut on its way would not compare equal.
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = static_cast<uint8_t>(i * 7 + 3);
    // These two bytes come back as 0, so they must be 0 here for the comparison of all 271 bytes
    // to hold.
    w[4] = w[6] = 0;  // not sent
    EXPECT_EQ(board->SendWaveCommand(384, w.data(), 1, 2), 16);
    ASSERT_EQ(NextCode(), MSG_WAVE_SET);
    EXPECT_EQ(g_deviceReply.waveReplySel1, 1);
    EXPECT_EQ(g_deviceReply.waveReplySel2, 2);
    EXPECT_EQ(board->SendWaveCommand(386, w.data(), 1, 2), 16);
    ASSERT_EQ(NextCode(), MSG_WAVE_QUERY);
    EXPECT_EQ(std::memcmp(g_deviceReply.waveReadback, w.data(), w.size()), 0);

    std::vector<uint8_t> file(226);
    std::iota(file.begin(), file.end(), uint8_t{9});
    file[0] = 4;
    file[1] = 5;
    EXPECT_EQ(board->SendDataCommand(392, file.data(), 226), 16);
    ASSERT_EQ(NextCode(), MSG_WAVE_FILE);
    // The read-back request carries only the first two bytes of the file. The answer returns the
    // first as waveFileHead and the remaining 226 - 2 = 224 bytes as data.
    EXPECT_EQ(board->SendDataCommand(394, file.data(), 2), 16);
    ASSERT_EQ(NextCode(), MSG_WAVE_FILE_READ);
    EXPECT_EQ(g_deviceReply.waveFileHead, 4);
    EXPECT_EQ(std::memcmp(g_deviceReply.waveFileReadback, file.data() + 2, 224), 0);
}

TEST_F(ProtocolTest, HeadVoltagesReadBackPerHeadModel) {
    Connect();
    param->HeadManufacturer = "Ricoh Gen6";
    // With -1 the head type follows the manufacturer set just before, so the order of these two
    // lines matters.
    board->SetHeadType(-1);
    EXPECT_EQ(model->HeadType(), 2);
    board->SendCommand(3545, 9, 120);
    board->SendCommand(3546, 9);
    ASSERT_TRUE(Await(MSG_HEAD_VOLTAGE));
    EXPECT_EQ(g_deviceReply.g_headVoltageReply[9], 120);

    param->HeadManufacturer = "KM1024i";
    board->SetHeadType(-1);
    // Index 0 comes first, then three voltages for each head of the pair. They come back in three
    // banks 64 entries apart: 150, 100 and 90 at 0, 64 and 128, and the second head's at 1, 65 and
    // 129.
    const uint8_t pair[] = {0, 150, 100, 90, 176, 121, 105};
    EXPECT_EQ(board->SendDataCommand(3545, pair, 7), 16);
    board->SendCommand(3546, 0);
    ASSERT_TRUE(Await(MSG_HEAD_VOLTAGE));
    const int32_t* v = g_deviceReply.g_headVoltageReply;
    EXPECT_EQ((std::vector<int>{v[0], v[64], v[128], v[1], v[65], v[129]}),
              (std::vector<int>{150, 100, 90, 176, 121, 105}));
}

TEST_F(ProtocolTest, ACorruptMessageIsLoggedWhateverTheDebugSwitch) {
    // The log needs the Test folder to exist; without it no line would be written and CommandLog
    // would have no folder to list.
    home.Write("Test/.keep", "");
    Connect();
    param->IsDebug = 0;
    sim->CorruptMessageCrc(1);
    board->SendCommand(3011);
    // The damaged answer is dropped, so the read runs out with 0 and no position is reported. Only
    // one message was set to be corrupted, which leaves the second 3011 to succeed.
    EXPECT_EQ(NextCode(300), 0);
    EXPECT_NE(CommandLog().find("LAST COMMAND CRC ERROR!"), std::string::npos);
    board->SendCommand(3011);
    EXPECT_EQ(NextCode(), MSG_X_POSITION) << "the next message is read as usual";
}

}  // namespace
