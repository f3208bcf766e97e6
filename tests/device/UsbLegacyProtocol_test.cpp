// The older USB board ("UV_USB"): the one-byte opcodes with their
// parameters and alternative forms, the calibration packet, the job, pass,
// feed, motion and data frames, and what each operation reports while the
// transport takes nothing. Expected bytes are worked by hand.

#include <gtest/gtest.h>

#include <filesystem>

#include "UsbTestSupport.h"
#include "device/HeadSettingsSender.h"
#include "platform/Clock.h"

namespace {

// The tests set fields of param or board, call a send function, and compare its return value and
// the captured frames with hexadecimal text. SetTakeAll decides whether the transport accepts
// frames; a refused frame is captured too, which shows where a sequence stopped. Sent() empties
// the capture, so a comparison covers only the calls since the one before. Multi-byte values go
// out low byte first.
class UsbLegacyTest : public UsbBoardTest {
protected:
    UsbLegacyTest() : UsbBoardTest("UV_USB") {}

    // Both fields change together, and the choice stays in param until the next call, so a test
    // must call this with false to return to the usual forms.
    void UseAlternativeOpcodes(bool on) {
        param->Language = on ? 1 : 0;
        param->VersionSwitch = on ? 1 : 0;
    }
};

TEST_F(UsbLegacyTest, CommandsBecomeTheirOneByteOpcodeFrames) {
    struct Case {
        int code;
        int p1;
        bool alternative;
        const char* bytes;  // empty: nothing sent
        // In this table 1 goes with a lone opcode, 0 with a longer frame or a code without one,
        // and -1 with a missing p1.
        int result;         // with every frame taken
    };
    // Values wider than their field lose the high bytes: 0x123 becomes 23, 300 (0x12C) becomes 2C,
    // and 0x01020304 in three bytes becomes 04 03 02. A p1 of -1 stops 3020 and 3012, but 3048 and
    // 3050 send it as FF bytes.
    const Case cases[] = {
        {3000, -1, false, "80", 1},
        {3000, -1, true, "20", 1},
        {3099, -1, true, "80", 1},  // the same byte as 3000, without an alternative
        {3003, -1, false, "83", 1},
        {3003, -1, true, "23", 1},
        {3007, -1, true, "27", 1},
        {3008, -1, true, "8D", 1},
        {3022, -1, false, "9C", 1},
        {3028, -1, false, "A2", 1},
        {3033, -1, false, "A7", 1},
        {3055, -1, false, "72", 1},
        {3060, -1, false, "77", 1},
        {3130, -1, false, "4B", 1},
        {5001, 9, false, "71", 1},  // a lone opcode ignores p1
        {3020, 7, false, "9A 07", 0},
        {3020, -1, false, "", -1},      // p1 required
        {3048, -1, false, "96 FF", 0},  // p1 not required
        {3036, 0x123, false, "AA 23", 0},
        {3034, 5, false, "A8 05", 0},
        {3064, 5, false, "A8 05", 0},  // the same two bytes as 3034
        {3069, 5, false, "AD 05", 0},
        {5000, 300, false, "70 2C", 0},
        {3012, 1000, false, "91 E8 03 00", 0},
        {3012, -1, false, "", -1},
        {3050, -1, false, "8C FF FF FF", 0},
        {3053, 0x123456, false, "8A 56 34 12", 0},
        {3053, 0x123456, true, "2A 56 34 12", 0},
        {3054, 1, true, "2B 01 00 00", 0},
        {3124, -2, false, "45 FE FF FF", 0},
        {3128, 0x01020304, false, "49 04 03 02", 0},
        {3222, -1, false, "E3 01", 0},
        {3014, 5, false, "", 0},  // no frame for this code
        {3097, -1, false, "68", 1},
    };
    capture->SetTakeAll(true);
    for (const Case& c : cases) {
        UseAlternativeOpcodes(c.alternative);
        EXPECT_EQ(board->SendCommand(c.code, c.p1), c.result) << c.code;
        const HexFrames sent = Sent();
        EXPECT_EQ(sent, c.bytes[0] ? HexFrames{c.bytes} : HexFrames{}) << c.code;
    }
}

TEST_F(UsbLegacyTest, ACommandTheTransportDidNotTakeFails) {
    // The transport of this system takes nothing: every known command reports
    // -1, every other code 0.
    EXPECT_EQ(board->SendCommand(3000), -1);
    EXPECT_EQ(board->SendCommand(3012, 1000), -1);
    EXPECT_EQ(board->SendCommand(3014), 0);
    EXPECT_EQ(Sent(), (HexFrames{"80", "91 E8 03 00"}));
    for (const auto& t : capture->Transfers()) EXPECT_EQ(t.timeout, board->CommandTimeout());
}

TEST_F(UsbLegacyTest, TableSizeIsTakenInByteArithmetic) {
    capture->SetTakeAll(true);
    param->SpeedDisplayList = {"1", "2", "3"};
    param->HoriPrintResolutionList = {"360", "720"};
    param->ToTalPassList = {"1", "2", "3", "4", "5"};
    struct Case {
        int groups, colours;
        // The second byte is the low byte of the size: 202 is 0xCA, while 394 is 0x18A and goes
        // out as 8A.
        const char* bytes;
    };
    // 2 x (2 x 8 x 3 x 2 + 5) = 202; 2 x (4 x 8 x 3 x 2 + 5) = 394, a byte 138.
    for (const Case& c : {Case{2, 8, "B2 CA"}, Case{4, 8, "B2 8A"}}) {
        param->GroupNo = c.groups;
        param->ColorNo = c.colours;
        EXPECT_EQ(board->SendCommand(3043), 0);
        EXPECT_EQ(Sent(), HexFrames{c.bytes});
    }
}

TEST_F(UsbLegacyTest, CalibrationPacketFollowsItsOpcodeAndLength) {
    // Two heads, two speed/resolution combinations, three pass counts: 14 bytes.
    param->GroupNo = 1;
    param->ColorNo = 2;
    param->SpeedDisplayList = {"1"};
    param->HoriPrintResolutionList = {"360", "720"};
    param->ToTalPassList = {"1", "2", "4"};
    // The first index is the speed/resolution combination, the second the head. The packet turns
    // this round: head 0 takes -3 from row 0 and 300 from row 1, giving FD 2C.
    param->HoriNagetiveErr[0] = {-3, 5};
    param->HoriNagetiveErr[1] = {300, 7};
    param->HoriPositiveErr[0] = {1, 2};
    param->HoriPositiveErr[1] = {3, 4};
    param->StepPass = {10, 20, 30};
    param->StepPassMicro = {-1, -2, -3};
    capture->SetTakeAll(true);
    // The length byte is 2 x (2 heads x 2 combinations + 3 pass counts) = 14, or 0E; it counts
    // neither the opcode nor itself.
    EXPECT_EQ(board->SendCommand(3041), 0);
    // Reverse values head by head (head 0: FD 2C, head 1: 05 07), then the
    // forward values, then the two step rows.
    EXPECT_EQ(Sent(), HexFrames{"AF 0E FD 2C 05 07 01 03 02 04 0A 14 1E FF FE FD"});

    capture->SetTakeAll(false);
    EXPECT_EQ(board->SendCommand(3041), -1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UsbLegacyTest, CalibrationPacketTooLongIsRefusedWithItsMessage) {
    // 16 heads, 15 combinations, 16 pass counts need 512 bytes; 510 fit.
    param->GroupNo = 1;
    // The 15 combinations are 5 speeds x 3 resolutions, so the length is 2 x (16 x 15 + 16) = 512.
    param->ColorNo = 16;
    param->SpeedDisplayList = {"1", "2", "3", "4", "5"};
    param->HoriPrintResolutionList = {"180", "360", "720"};
    param->ToTalPassList.assign(16, "1");
    // Frames are taken here so that the -1 comes from the length check, which acts before even the
    // opcode goes out.
    capture->SetTakeAll(true);
    EXPECT_EQ(board->SendCommand(3041), -1);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("校准参数超长"), std::string::npos) << boxes[0];
}

TEST_F(UsbLegacyTest, PrintSetupSendsItsSixFramesUntilOneIsNotTaken) {
    param->RasterRes = 720;
    board->m_nPrintResX = 360;
    board->m_nFlashFrequency = 5;
    board->m_nPurgeFrequency = 6;
    board->m_nPrintDirection = 1;
    board->m_nPrintSpeed = 3;
    board->m_nPrintSpeedY = 4;
    capture->SetTakeAll(true);
    EXPECT_EQ(board->SendPrintSetup(), 1);
    EXPECT_EQ(Sent(), (HexFrames{"E8 08 00", "96 05", "E4 06", "94", "88 03", "89 04"}));

    // The direction is sent as a choice of lone opcode, 94 for 1 and 93 for 0, in the fourth
    // frame.
    board->m_nPrintDirection = 0;
    board->m_nPrintResX = 0;  // not set yet: no division by zero
    EXPECT_EQ(board->SendPrintSetup(), 1);
    const HexFrames twoWay = Sent();
    EXPECT_EQ(twoWay[0], "E8 00 00");
    EXPECT_EQ(twoWay[3], "93");

    board->m_nPrintResX = 360;

    capture->SetTakeAll(false);
    EXPECT_EQ(board->SendPrintSetup(), -1);
    EXPECT_EQ(Sent(), HexFrames{"E8 08 00"});
}

// The order is start column, column count, travel, pass code, feed. The start column has two
// bytes, so 0x10203 leaves as 03 02; the pass code has one, so 0x1A5 leaves as A5.
TEST_F(UsbLegacyTest, PassCommandsCarryTheRecordAndLogTheirLines) {
    param->IsDebug = 1;
    PassRecord pass;
    pass.startColumn = 0x10203;
    pass.columnCount = 1000;
    pass.travel = 5000;
    pass.directionByte = 0;
    pass.passCode = 0x1A5;
    pass.passFeed = 2000;
    pass.passIndex = 7;
    param->IsReversePrint = 1;
    capture->SetTakeAll(true);
    EXPECT_EQ(board->SendPassCommands(&pass), 1);
    EXPECT_EQ(Sent(),
              (HexFrames{"B0 03 02", "95 E8 03 00", "8B 88 13 00", "B5 A5", "E1 D0 07 00"}));

    // Travel the other way with the print direction set, and the alternative
    // forms; the feed goes forward without reverse printing.
    board->m_nPrintDirection = 1;
    param->IsReversePrint = 0;
    UseAlternativeOpcodes(true);
    board->SendPassCommands(&pass);
    const HexFrames sent = Sent();
    // The travel opcode is 8B while the direction byte and m_nPrintDirection are both 0. With one
    // of them set to 1 it is 8A, or 2A in the alternative form.
    EXPECT_EQ(sent[2], "2A 88 13 00");
    EXPECT_EQ(sent[4], "8C D0 07 00");
    board->m_nPrintDirection = 0;
    UseAlternativeOpcodes(false);
    pass.directionByte = 1;
    board->SendPassCommands(&pass);
    EXPECT_EQ(Sent()[2], "8A 88 13 00");

    capture->SetTakeAll(false);
    EXPECT_EQ(board->SendPassCommands(&pass), -1);
    EXPECT_EQ(Sent().size(), 1u);

    const std::string log = [&] {
        std::string text;
        // Every file in the folder is read, so the test does not depend on the name of the log
        // file.
        for (const auto& e : std::filesystem::directory_iterator(home.PathOf("Test")))
            text += home.Read("Test/" + e.path().filename().string());
        return text;
    }();
    EXPECT_NE(
        log.find("----------------------- 7 Pass, Line command start .-----------------------"),
        std::string::npos);
    EXPECT_NE(log.find("----------------------- 7 Pass, Line command end !-----------------------"),
              std::string::npos);
}

// The result 4 is the frame's length in bytes. Without an argument, or with -1, MoveFeed takes the
// feed of m_curPass; 16 replaces it. IsReversePrint turns opcode 8C into E1.
TEST_F(UsbLegacyTest, FeedAndCarriageMovesReportTheirLength) {
    board->m_curPass.feed = 300;
    board->m_curPass.secondTravel = 70000;
    capture->SetTakeAll(true);
    EXPECT_EQ(board->MoveFeed(), 4);
    EXPECT_EQ(board->MoveFeed(-1, 1), 4);  // the reverse argument changes nothing
    param->IsReversePrint = 1;
    EXPECT_EQ(board->MoveFeed(16), 4);
    // With a null record the length comes from m_curPass.secondTravel: 70000 is 0x11170, sent as
    // 70 11 01.
    EXPECT_EQ(board->MoveFeedFromRecord(nullptr), 4);
    UseAlternativeOpcodes(true);
    EXPECT_EQ(board->MoveFeedFromRecord(nullptr), 4);
    EXPECT_EQ(Sent(), (HexFrames{"8C 2C 01 00", "8C 2C 01 00", "E1 10 00 00", "8B 70 11 01",
                                 "2B 70 11 01"}));
    capture->SetTakeAll(false);
    EXPECT_EQ(board->MoveFeed(), -1);
    EXPECT_EQ(board->MoveFeedFromRecord(nullptr), -1);
}

// The count is the frame's length: 5 with a three-byte value, 2 for codes that send no value, 0
// for a code without a frame.
TEST_F(UsbLegacyTest, MotionFramesAndTheirCounts) {
    capture->SetTakeAll(true);
    EXPECT_EQ(board->SendMotionCommand(3243, 0x123456, 0), 5);
    EXPECT_EQ(board->SendMotionCommand(3245, 0x123456, 0), 2);
    EXPECT_EQ(board->SendMotionCommand(3257, -1, 0), 5);
    EXPECT_EQ(board->SendMotionCommand(3321, 0, 0), 2);
    EXPECT_EQ(board->SendMotionCommand(3246, 1, 0), 0);
    EXPECT_EQ(Sent(), (HexFrames{"4F 04 56 34 12", "4F 08", "4F 12 FF FF FF", "4E 02"}));
    capture->SetTakeAll(false);
    // A refused motion frame returns 0, not -1 as SendCommand does, so 0 stands both for this and
    // for a code without a frame.
    EXPECT_EQ(board->SendMotionCommand(3240, 0, 0), 0);
    EXPECT_EQ(Sent(), HexFrames{"4F 01"});
}

// The count includes the prefix: three data bytes after F0 give 4, while 1002 has no prefix and
// gives 3. An unknown code or null data sends nothing.
TEST_F(UsbLegacyTest, DataFramesPutTheirPrefixBeforeTheData) {
    const uint8_t data[3] = {0x11, 0x22, 0x33};
    capture->SetTakeAll(true);
    EXPECT_EQ(board->SendDataCommand(3062, data, 3), 4);
    EXPECT_EQ(board->SendDataCommand(1002, data, 3), 3);
    EXPECT_EQ(board->SendDataCommand(5012, data, 1), 2);
    EXPECT_EQ(board->SendDataCommand(9999, data, 3), -1);
    EXPECT_EQ(board->SendDataCommand(2005, nullptr, 3), -1);
    EXPECT_EQ(Sent(), (HexFrames{"F0 11 22 33", "11 22 33", "FD 11"}));
    capture->SetTakeAll(false);
    EXPECT_EQ(board->SendDataCommand(3084, data, 3), -1);
    EXPECT_EQ(Sent(), HexFrames{"A8 11 22 33"});
}

// A pass start is two frames: the 4F one, then the pulses under opcode 34 for sign 0 or 35 for
// sign 1. The step sends the same 8C feed frame as MoveFeed.
TEST_F(UsbLegacyTest, CylinderPassStartAndStepGoThroughTheUsbTransport) {
    PassRecord pass;
    pass.cylinderCount = 3;
    pass.cylinderSign = 0;
    pass.cylinderPulses = 0x10203;
    pass.feed = 300;
    capture->SetTakeAll(true);
    EXPECT_EQ(board->SendLegacyPassStart(&pass), 1);
    pass.cylinderSign = 1;
    EXPECT_EQ(board->SendLegacyPassStart(&pass), 1);
    EXPECT_EQ(board->SendLegacyStep(&pass), 4);
    EXPECT_EQ(Sent(), (HexFrames{"4F 03 00 00", "34 03 02 01", "4F 03 00 00", "35 03 02 01",
                                 "8C 2C 01 00"}));
    capture->SetTakeAll(false);
    EXPECT_EQ(board->SendLegacyPassStart(&pass), -1);
    EXPECT_EQ(Sent().size(), 1u) << "the second frame waits for the first";
}

TEST_F(UsbLegacyTest, HeadSettingsGoOutAsColourTemperaturesAndFlash) {
    platform::ScopedClockScale fast(200);
    param->PrintVer = 2;
    param->ColorNo = 4;
    param->GroupNo = 1;
    // Each colour has its own opcode, counting up from A8, with its temperature as one byte: 30 to
    // 33 are 1E to 21. The flash intensity appears in no frame.
    param->Temperature = {30, 31, 32, 33};
    param->FlashFrequency = 5;
    param->FlashIntensity = 3;
    capture->SetTakeAll(true);
    EXPECT_TRUE(HeadSettingsSender::SendHeadSettings(*board));
    EXPECT_EQ(Sent(), (HexFrames{"A8 1E", "A9 1F", "AA 20", "AB 21", "96 05"}));
}

}  // namespace
