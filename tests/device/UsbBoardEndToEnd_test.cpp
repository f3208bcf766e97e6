// The USB board object against the stand-in playing a USB board: the
// connection, the older board's opcodes and the frame board's frames as the
// board receives them, byte for byte, its messages through the decoder with
// the decoder's own answers, print data, and a board that goes away.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BoardTestSupport.h"
#include "FrameHex.h"
#include "boardsim/SimBoardModel.h"
#include "device/CKtUSB.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "platform/Clock.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"

namespace {

using namespace std::chrono_literals;
using HexList = std::vector<std::string>;

class UsbBoardEndToEndTest : public BoardTest {
protected:
    void Start(const char* boardType, boardsim::SimUsbProtocol protocol) {
        param->OutputInterface = boardType;
        param->Language = 0;
        param->VersionSwitch = 0;
        auto options = Options();
        options.usb = protocol;
        sim = &StartBoard(options);
        model = boardsim::SimBoardModel::Install(*sim);
        board = std::make_unique<CKtUSB>();
        board->RescanDevices();
        ASSERT_EQ(board->GetConnectState(), kConnected);
    }
    void TearDown() override {
        board.reset();
        model.reset();
        BoardTest::TearDown();
    }
    // The command transfers the board received since the last call.
    HexList Received() {
        HexList list;
        for (const auto& t : sim->UsbPort()->CommandTransfers()) list.push_back(ToHex(t, t.size()));
        sim->UsbPort()->ClearCommandTransfers();
        return list;
    }
    // Reads until a message comes (code not 0) or the time is up.
    int NextCode(bool frameRead, uint8_t* raw = nullptr, int* length = nullptr) {
        const auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(3s);
        while (std::chrono::steady_clock::now() < until) {
            const int code = frameRead ? board->KtReadDeviceMessage(&g_deviceReply, raw, length)
                                       : board->ReadDeviceMessage(&g_deviceReply, raw, length);
            if (code != MSG_NONE) return code;
            std::this_thread::sleep_for(1ms);
        }
        return MSG_NONE;
    }

    // The codes of every message read within a short while, 0s left out.
    std::vector<int> Drain() {
        std::vector<int> codes;
        const auto until = std::chrono::steady_clock::now() + 200ms;
        while (std::chrono::steady_clock::now() < until) {
            const int code = board->KtReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
            if (code != MSG_NONE) codes.push_back(code);
            std::this_thread::sleep_for(1ms);
        }
        return codes;
    }

    platform::ScopedClockScale fast{50};
    boardsim::BoardSim* sim = nullptr;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtUSB> board;
};

TEST_F(UsbBoardEndToEndTest, TheOlderBoardTakesItsOpcodesAndReportsItsReset) {
    Start("UV_USB", boardsim::SimUsbProtocol::Legacy);
    EXPECT_EQ(board->SendCommand(3000), 1) << "a lone opcode reports 1 when taken";
    EXPECT_EQ(board->SendCommand(3012, 1000), 0) << "a frame with parameters reports 0";
    EXPECT_EQ(board->SendCommand(3012, -1), -1);
    EXPECT_EQ(board->SendCommand(3014), 0) << "not a command of this board";
    EXPECT_EQ(board->SendMotionCommand(3253, 0x123456, 32), 5);
    EXPECT_EQ(Received(), (HexList{"80", "91 E8 03 00", "4F 0E 56 34 12"}));

    uint8_t raw[16] = {};
    int length = 0;
    EXPECT_EQ(NextCode(false, raw, &length), 4011) << "the reset's answer, message 257";
    EXPECT_EQ(length, 16);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(raw, raw + 16), 15), "55 00 01 01 20 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(NextCode(false), 4022) << "the move ended";
    EXPECT_EQ(model->AxisPosition(0), 1000);
    EXPECT_EQ(Received(), HexList{}) << "the older board gets no frames from the decoder";
    EXPECT_EQ(model->AxisPosition(3), 0x123456);
}

TEST_F(UsbBoardEndToEndTest, TheFrameBoardTakesFramesAndGetsTheDecodersAnswers) {
    Start("UV_USB_V3", boardsim::SimUsbProtocol::Frames);
    EXPECT_EQ(board->SendCommand(3000), 16);
    EXPECT_EQ(Received(), HexList{"55 20 00 01 F0 00 00 00 00 00 00 00 00 00 00 00"});
    EXPECT_EQ(NextCode(false), 4011) << "on the frame board the public read is the frame decoder";
    // The program repeats the reset to the other units: fire units, router,
    // then (after the wait) the head units, card 0 only and without a CRC.
    EXPECT_EQ(Received(), (HexList{"55 11 00 01 F0 00 00 00 00 00 00 00 00 00 00 00",
                                   "55 10 00 01 F0 00 00 00 00 00 00 00 00 00 00 00",
                                   "55 30 00 01 F0 00 00 00 00 00 00 00 00 00 00 00",
                                   "55 3A 00 01 F0 00 00 00 00 00 00 00 00 00 00 00"}));
    // Their answers come from other units and are no initialisation.
    EXPECT_EQ(Drain(), std::vector<int>{});

    EXPECT_EQ(board->KtSendCommand(3008, -1, -1, -1, -1, 0), 16);
    EXPECT_EQ(NextCode(true), 3555);
    EXPECT_EQ(Received(), (HexList{"55 20 10 07 F0 00 00 00 00 00 00 00 00 00 00 00",
                                   "55 11 12 07 F0 00 00 00 00 00 00 00 00 00 00 00",
                                   "55 30 12 07 F0 00 00 00 00 00 00 00 00 00 00 00"}))
        << "the flash start and the program's answers to the board's report";
}

TEST_F(UsbBoardEndToEndTest, PrintDataGoesToTheDataPipe) {
    Start("UV_USB_V3", boardsim::SimUsbProtocol::Frames);
    std::vector<uint8_t> band(100000, 0x3C);
    EXPECT_EQ(board->SendPrintData(band.data(), static_cast<int>(band.size()), nullptr), 100000);
    EXPECT_EQ(sim->UsbPort()->DataTaken(), 100000u);
    EXPECT_EQ(Received(), HexList{}) << "no data on the command pipe";
}

TEST_F(UsbBoardEndToEndTest, ABoardThatGoesAwayIsNotConnectedUntilItIsFoundAgain) {
    Start("UV_USB", boardsim::SimUsbProtocol::Legacy);
    ASSERT_TRUE(sim->DropCard(0));
    EXPECT_EQ(board->SendCommand(3000), -1) << "nothing taken";
    EXPECT_EQ(board->GetConnectState(), kNotConnected);
    EXPECT_EQ(board->ReadDeviceMessage(&g_deviceReply, nullptr, nullptr), kMsgNotConnected);
    board->RescanDevices();
    EXPECT_EQ(board->GetConnectState(), kNotConnected);
    ASSERT_TRUE(sim->RestoreCard(0));
    board->RescanDevices();
    EXPECT_EQ(board->GetConnectState(), kConnected);
    EXPECT_EQ(board->SendCommand(3000), 1);
    EXPECT_EQ(NextCode(false), 4011);
}

TEST_F(UsbBoardEndToEndTest, AMessageWithABadCrcIsDroppedAndLogged) {
    Start("UV_USB", boardsim::SimUsbProtocol::Legacy);
    sim->CorruptMessageCrc(1);
    EXPECT_EQ(board->SendCommand(3000), 1);
    // The answer came and was dropped once the log tells of it.
    int answer = MSG_NONE;
    EXPECT_TRUE(stelmar_test::WaitUntil([&] {
        answer = board->ReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
        return answer != MSG_NONE || CommandLog().find("LAST COMMAND CRC ERROR!") != std::string::npos;
    }));
    EXPECT_EQ(answer, MSG_NONE);
    EXPECT_NE(CommandLog().find("LAST COMMAND CRC ERROR!"), std::string::npos);
    EXPECT_EQ(board->SendCommand(3000), 1);
    EXPECT_EQ(NextCode(false), 4011);
}

}  // namespace
