// The USB board of the frame protocol ("UV_USB_V3"): its own command table,
// motion, data, job and pass frames, all 16 bytes with the last byte left at
// 0, and what each operation reports while the transport takes nothing.
// Expected bytes are worked by hand; a frame is written as its first bytes,
// the rest being zeros.

#include <gtest/gtest.h>

#include "UsbTestSupport.h"
#include "device/HeadSettingsSender.h"
#include "platform/Clock.h"

namespace {

// A whole frame as hexadecimal text from its leading bytes.
std::string Frame(const std::string& leading) { return ToHex(Hex(leading), 16); }

// Leading bytes are enough for each entry, since Frame pads them with zeros to the 16 bytes a
// board frame has. The packets of the Xaar test are not padded and so are compared without this
// helper.
HexFrames Frames(std::initializer_list<const char*> leading) {
    HexFrames frames;
    for (const char* f : leading) frames.push_back(Frame(f));
    return frames;
}

// The capturing transport takes nothing until a test calls SetTakeAll(true), but it records the
// frames either way. Sent() hands over the frames since its last call, so a test that looks at
// several of them must keep the list.
class UsbFrameTest : public UsbBoardTest {
protected:
    UsbFrameTest() : UsbBoardTest("UV_USB_V3") {}
};

// The high half of a frame's fourth byte is the number of parameter bytes after F0: 53 announces
// five, 13 one, 03 none. A new row must keep the two in step.
TEST_F(UsbFrameTest, CommandsBecomeTheirFramesWithoutCrc) {
    struct Case {
        int code;
        std::array<int, 5> p;
        std::vector<const char*> frames;
    };
    // 40 is 0x28, the last byte expected of code 3520 below. That byte comes from this setting and
    // not from the command's parameters.
    param->FastSpeedX = 40;
    // Values travel low byte first: 1000 is 0x3E8 and goes out as E8 03. Code 3051 keeps only the
    // low byte, so 0x1FF becomes FF. Codes 3525 and 3527 send the same two parameters in opposite
    // order. In 3663 a negative value travels as its magnitude with bit 23 set: -300 is 0x12C,
    // hence 2C 01 80, and -0x1000001 keeps its low 24 bits, hence 01 00 80. A -1 can also be sent
    // as a value, as FF FF FF FF in 3050.
    const Case cases[] = {
        {3012, {1000, -1, -1, -1, 0}, {"55 20 14 53 F0 00 E8 03 00 00"}},
        {2990, {0x30, -1, -1, -1, 0}, {"55 30 00 01 F0"}},
        {3000, {-1, -1, -1, -1, 0}, {"55 20 00 01 F0"}},
        {3002, {-1, -1, -1, -1, 0}, {"55 11 13 07 F0", "55 20 91 03 F0"}},
        {3004, {-1, -1, -1, -1, 0}, {"55 20 12 23 F0 01 00"}},
        {3007, {-1, -1, -1, -1, 0}, {"55 20 12 23 F0 00 80"}},
        {3013, {-1, -1, -1, -1, 0}, {"55 11 90 03 F0", "55 20 90 03 F0", "55 30 90 03 F0"}},
        {3017, {-1, -1, -1, -1, 0}, {"55 11 13 07 F0", "55 30 13 07 F0", "55 20 14 07 F0"}},
        {3558, {-1, -1, -1, -1, 0}, {"55 11 13 07 F0", "55 30 13 07 F0", "55 20 14 07 F0"}},
        {3556, {-1, -1, -1, -1, 0}, {"55 11 12 07 F0", "55 30 12 07 F0"}},
        {3080, {-1, -1, -1, -1, 0}, {"55 20 00 13 F0 02"}},
        {3502, {-1, -1, -1, -1, 0}, {"55 20 00 13 F0 02"}},
        {3509, {-1, -1, -1, -1, 0}, {"55 20 02 13 F0 04"}},
        {3249, {-1, -1, -1, -1, 0}, {"55 20 02 13 F0 03"}},
        {3517, {-1, -1, -1, -1, 0}, {"55 20 05 13 F0 02"}},
        {3623, {-1, -1, -1, -1, 0}, {"55 20 0A 13 F0 03"}},
        {3247, {-1, -1, -1, -1, 0}, {"55 20 10 13 F0 03"}},
        {3532, {-1, -1, -1, -1, 0}, {"55 20 12 23 F0 02 80"}},
        {3050, {-1, -1, -1, -1, 0}, {"55 20 13 63 F0 01 01 FF FF FF FF"}},
        {3244, {0x12345, -1, -1, -1, 0}, {"55 20 13 63 F0 03 00 45 23 01 00"}},
        {3537, {7, -1, -1, -1, 0}, {"55 20 13 63 F0 04 00 07 00 00 00"}},
        {3051, {0x1FF, -1, -1, -1, 0}, {"55 11 81 13 F0 FF"}},
        {3082, {9, -1, -1, -1, 0}, {"55 20 07 43 F0 01 06 09 08"}},
        {3522, {9, -1, -1, -1, 0}, {"55 20 07 43 F0 02 06 09 08"}},
        {3520, {7, -1, -1, -1, 0}, {"55 20 07 43 F0 00 06 07 28"}},
        {3524, {9, -1, -1, -1, 0}, {"55 20 07 43 F0 04 02 09 02"}},
        {3525, {10, 20, -1, -1, 0}, {"55 20 08 53 F0 00 14 00 0A 00"}},
        {3527, {10, 20, -1, -1, 0}, {"55 20 08 53 F0 02 0A 00 14 00"}},
        {3541, {-1, -1, -1, -1, 0}, {"55 20 82 13 F0 01"}},
        {3542, {3, 45, -1, -1, 0}, {"55 30 03 25 F0 03 2D"}},
        {3545, {3, 150, 7, -1, 0}, {"55 30 00 35 F0 03 96 07"}},
        {3553, {100, 10, 250, -1, 0}, {"55 11 00 37 F0 64 0A FA"}},
        {3567, {5, -1, -1, -1, 0}, {"55 40 45 15 F0 05"}},
        {3662, {-1, 2, -1, -1, 0}, {"55 20 84 85 F0 FF FF FF FF 02 00 00 00"}},
        {3663, {1, 0, -300, 300, 0}, {"55 20 85 85 F0 01 00 2C 01 80 2C 01 00"}},
        // All 24 magnitude bits travel: bit 23 of a large positive value stays.
        {3663, {2, 3, 0x800000, 0x8ABCDE, 0}, {"55 20 85 85 F0 02 03 00 00 80 DE BC 8A"}},
        {3663, {0, 0, -0x8ABCDE, -0x1000001, 0}, {"55 20 85 85 F0 00 00 DE BC 8A 01 00 80"}},
        {3097, {-1, -1, -1, -1, 0}, {}},  // no frame on this board
        {836, {-1, -1, -1, -1, 0}, {}},
    };
    for (const Case& c : cases) {
        // The result is 0 both when the transport takes nothing and when the code has no frame, so
        // only the captured frames tell the rows apart.
        EXPECT_EQ(board->SendCommand(c.code, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]), 0) << c.code;
        HexFrames want;
        for (const char* f : c.frames) want.push_back(Frame(f));
        EXPECT_EQ(Sent(), want) << c.code;
    }
}

TEST_F(UsbFrameTest, EveryFrameGoesWithTheCommandTimeOutAndTheLastResultCounts) {
    // Code 3002 is used because it makes two frames, which lets the first succeed and the second
    // fail.
    int calls = 0;
    // A transport that takes the first frame and not the second.
    board->SetTransferHook([&](const uint8_t*, int size, int timeout) {
        EXPECT_EQ(timeout, board->CommandTimeout());
        return ++calls == 1 ? size : 0;
    });
    // The first frame returned 16 and the second 0. The 0 is reported, so a result of 0 does not
    // mean that nothing reached the board.
    EXPECT_EQ(board->SendCommand(3002), 0);
    EXPECT_EQ(calls, 2);
    board->SetTransferHook([](const uint8_t*, int size, int) { return size; });
    EXPECT_EQ(board->SendCommand(3002), 16);
    board->SetTransferHook({});
}

TEST_F(UsbFrameTest, MotionCommandsShareTheCommandFrames) {
    // With the transport taking everything, a 0 below can only mean that the code made no frame.
    capture->SetTakeAll(true);
    EXPECT_EQ(board->SendMotionCommand(3253, 500, 0), 16);
    // 0x12345 goes out as 45 23 01 00. The third argument, 9, appears nowhere in the frame.
    EXPECT_EQ(board->SendMotionCommand(3243, 0x12345, 9), 16);
    EXPECT_EQ(board->SendMotionCommand(3320, 0, 0), 16);
    EXPECT_EQ(board->SendMotionCommand(3321, 0, 0), 16);
    EXPECT_EQ(board->SendMotionCommand(3255, 0, 0), 0);
    EXPECT_EQ(board->SendMotionCommand(3012, 100, 0), 0);  // a command, not a motion code
    EXPECT_EQ(Sent(), Frames({"55 20 14 53 F0 03 F4 01 00 00", "55 20 13 63 F0 03 01 45 23 01 00",
                              "55 20 80 07 F0", "55 20 81 07 F0"}));
}

// Five leading bytes and ten of data make 15, which leaves the last byte at 0. Of the twelve bytes
// given, the final two, 13 and 14, are therefore cut, and the count reads A, not C. The refused
// code 3062 gives -1 and sends no frame.
TEST_F(UsbFrameTest, VoltageDataTakesItsCountFromTheBlock) {
    const uint8_t block[12] = {0x03, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
                               0x0F, 0x10, 0x11, 0x12, 0x13, 0x14};
    EXPECT_EQ(board->SendDataCommand(3545, block, 7), 0);
    EXPECT_EQ(board->SendDataCommand(3545, block, 12), 0);  // ten bytes fit
    EXPECT_EQ(board->SendDataCommand(3062, block, 7), -1);
    EXPECT_EQ(Sent(), Frames({"55 20 00 75 F0 03 0A 0B 0C 0D 0E 0F",
                              "55 20 00 A5 F0 03 0A 0B 0C 0D 0E 0F 10 11 12"}));
}

TEST_F(UsbFrameTest, PrintSetupSendsSixFramesWhateverIsTaken) {
    param->RasterRes = 720;
    param->FastSpeedX = 40;
    // The three speeds differ so that each can be recognised in the frames: 3 in the fifth, 4 in
    // the sixth, and 5 there once the flat roller is on.
    board->m_nPrintResX = 360;
    board->m_nPrintDirection = 0;
    board->m_nPrintSpeed = 3;
    board->m_nPrintSpeedY = 4;
    board->m_nPrintSpeedS = 5;
    // The result is 1 although the transport took none of the six frames, so it says nothing about
    // delivery.
    EXPECT_EQ(board->SendPrintSetup(), 1);
    EXPECT_EQ(Sent(), Frames({"55 11 42 13 F0 08", "55 20 42 13 F0 08", "55 11 80 13 F0 01",
                              "55 20 80 13 F0 01", "55 20 07 43 F0 00 06 03 28",
                              "55 20 07 43 F0 04 02 04 02"}));
    // One-way printing with the flat roller: direction 0, the S speed.
    board->m_nPrintDirection = 1;
    param->RollerFlatIfInstall = 1;
    param->RollerFlatMode = 1;
    EXPECT_EQ(board->SendPrintSetup(), 1);
    // Kept in a variable because two frames of this one run are checked, and a second Sent() would
    // no longer hold them.
    const HexFrames sent = Sent();
    EXPECT_EQ(sent[2], Frame("55 11 80 13 F0 00"));
    EXPECT_EQ(sent[5], Frame("55 20 07 43 F0 04 02 05 02"));
}

TEST_F(UsbFrameTest, PassCommandsCarryTheRecord) {
    PassRecord pass;
    pass.startColumn = 0x100;
    pass.columnCount = 1000;
    // The line length is sent multiplied by eight: 0x66 is 102 bytes, 102 * 8 = 816 = 0x330, hence
    // 30 03 in the third frame.
    pass.lineBytes = 0x66;
    pass.travel = 5000;
    pass.directionByte = 0;
    // Wider than a byte on purpose: the frame carries only the low byte, A5.
    pass.passCode = 0x1A5;
    pass.passFeed = 2000;
    EXPECT_EQ(board->SendPassCommands(&pass), 1);
    EXPECT_EQ(Sent(), Frames({"55 11 40 43 F0 00 01 00 00", "55 11 41 43 F0 E8 03 00 00",
                              "55 20 41 43 F0 30 03 00 00", "55 20 13 63 F0 00 01 88 13 00 00",
                              "55 11 43 13 F0 A5", "55 20 13 63 F0 01 01 D0 07 00 00"}));
    EXPECT_EQ(pass.columnCount, 1000) << "the record is left as it was";

    // Travel direction 0 with a print direction or a direction byte; the
    // feed of reverse printing runs the other way, on the roller forward.
    board->m_nPrintDirection = 1;
    param->IsReversePrint = 1;
    board->SendPassCommands(&pass);
    HexFrames sent = Sent();
    EXPECT_EQ(sent[3], Frame("55 20 13 63 F0 00 00 88 13 00 00"));
    EXPECT_EQ(sent[5], Frame("55 20 13 63 F0 01 00 D0 07 00 00"));
    // The roller changes the feed's first parameter from 01 to 04 and its direction back to 01,
    // although reverse printing is still set.
    param->RollerFlatIfInstall = 1;
    param->RollerFlatMode = 1;
    board->SendPassCommands(&pass);
    EXPECT_EQ(Sent()[5], Frame("55 20 13 63 F0 04 01 D0 07 00 00"));
}

TEST_F(UsbFrameTest, FeedMovesReportSixteenOnlyWhenTaken) {
    board->m_curPass.feed = 300;
    board->m_curPass.secondTravel = 70000;
    param->IsReversePrint = 1;
    // A move that was not taken gives -1, where SendCommand gives 0. Its frame is still captured
    // and is the first in the list below.
    EXPECT_EQ(board->MoveFeed(), -1);
    // Without a record the move uses the current pass's secondTravel: 70000 is 0x11170, hence 70
    // 11 01 00 in the second frame.
    EXPECT_EQ(board->MoveFeedFromRecord(nullptr), -1);
    capture->SetTakeAll(true);
    EXPECT_EQ(board->MoveFeed(-1, 1), 16);  // the reverse argument changes nothing
    EXPECT_EQ(Sent(),
              Frames({"55 20 13 63 F0 01 00 2C 01 00 00", "55 20 13 63 F0 00 01 70 11 01 00",
                      "55 20 13 63 F0 01 00 2C 01 00 00"}));
}

TEST_F(UsbFrameTest, XaarCommandsAndWaveFilePackets) {
    platform::ScopedClockScale fast(100);
    // Collects the progress values in the order they come, so that their number and sequence can
    // be checked along with the packets.
    struct Progress : DeviceProgressTarget {
        std::vector<uintptr_t> values;
        void OnDeviceMessage(uint32_t message, uintptr_t w, intptr_t) override {
            EXPECT_EQ(message, kMsgTransferProgress);
            values.push_back(w);
        }
    } progress;
    capture->SetTakeAll(true);
    // These packets have their own length, and the result is that length. The third byte counts
    // what follows it: 07 in the packet of 10 bytes, 09 in that of 12, where the two value bytes
    // stand before the closing 0D.
    EXPECT_EQ(board->SendXaarHeadCommand(3201, nullptr, 0, nullptr), 10);
    const uint8_t value[2] = {'1', '2'};
    EXPECT_EQ(board->SendXaarHeadCommand(3206, value, 2, nullptr), 12);
    EXPECT_EQ(Sent(),
              (HexFrames{"EE 01 07 30 30 46 46 30 31 0D", "EE 01 09 30 30 46 46 38 45 31 32 0D"}));

    // 70 bytes split into 32, 32 and 6, so both full packets and a short last one occur. Each byte
    // holds its own index, which shows where a packet's data begins: the third starts at 0x40, or
    // 64.
    std::vector<uint8_t> wave(70);
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<uint8_t>(i);
    // Each packet adds six bytes to its data: three leading bytes, a two-byte packet number with
    // the low byte first, and a closing AA. That makes 38, 38 and 12, and the result is their sum.
    EXPECT_EQ(board->SendXaarHeadCommand(3207, wave.data(), 70, &progress), 38 + 38 + 12);
    const HexFrames sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].substr(0, 20), "EE 02 23 00 00 00 01");
    EXPECT_EQ(sent[2], "EE 02 09 02 00 40 41 42 43 44 45 AA");
    // The values match 32, 64 and 96 as rounded percentages of 70, the short last packet counting
    // as a full 32.
    EXPECT_EQ(progress.values, (std::vector<uintptr_t>{46, 91, 137}));
}

TEST_F(UsbFrameTest, HeadSettingsGoOutAsPerChannelFrames) {
    platform::ScopedClockScale fast(200);
    param->HeadManufacturer = "KM512";
    param->ColorNo = 2;
    param->GroupNo = 1;
    param->HeadArrayOrder = {"0,0", "1,0"};
    param->JetTemp = {0, 1};
    param->VoltBit = {0, 1};
    param->Temperature = {40, 41};
    param->Voltage = {150, 160};
    param->UVLampCtrl = 1;
    // Must come after the settings above, so that no lookup kept from earlier values is used for
    // the frames.
    param->InvalidateLookupCaches();
    // True is returned although the transport takes nothing here. The temperatures 40 and 41 go
    // out in a frame each, as 28 and 29, while the voltages 150 and 160 share one, as 96 A0.
    EXPECT_TRUE(HeadSettingsSender::SendHeadSettings(*board));
    // Heaters per channel, the paired voltage; 836 has no frame on this board.
    EXPECT_EQ(Sent(),
              Frames({"55 30 03 25 F0 00 28", "55 30 03 25 F0 01 29", "55 30 00 35 F0 00 96 A0"}));
}

}  // namespace
