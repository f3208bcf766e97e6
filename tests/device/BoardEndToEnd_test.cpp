// One print pass from connection to the board's report, as the main frame,
// the print engine and the board status thread run it against the stand-in.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ProtocolFixture.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/HeadSettingsSender.h"

namespace {

// The fixture's clock runs 100 times faster: this is 3 s of real time, room
// for a machine busy with other builds.
constexpr int kReplyWaitMs = 300000;

class BoardEndToEndTest : public ProtocolTest {
protected:
    // Plays the board status thread: reads messages and sets the events.
    void StartReader() {
        reader = std::thread([this] {
            while (!quit) {
                const int code = board->ReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
                if (code == MSG_BOARD_READY) ready.Set();
                if (code == MSG_PASS_DONE) g_evtMsg4031.Set();
                if (code == MSG_JOB_END_ACK) g_evtJobEndAck.Set();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    void TearDown() override {
        quit = true;
        if (reader.joinable()) reader.join();
        ProtocolTest::TearDown();
    }

    void KM1024iTwoHeads() {
        param->HeadManufacturer = "KM1024i";
        param->ColorNo = 2;
        param->GroupNo = 1;
        param->HeadArrayOrder = {"0,0", "1,0"};
        param->JetTemp = {0, 1};
        param->VoltBit = {0, 1};
        param->Temperature = {40, 42};
        param->Voltage = {150, 160};
        param->VoltageLowA = {100, 110};
        param->VoltageLowB = {90, 95};
        param->VoltCorrectionValue = {1.0, 1.0};
        param->InkType = 0;
        param->UVLampCtrl = 1;
        param->RasterRes = 720;
        param->InvalidateLookupCaches();
    }

    platform::Event ready;
    std::atomic<bool> quit{false};
    std::thread reader;
};

TEST_F(BoardEndToEndTest, ConnectHeadSettingsAndOnePass) {
    KM1024iTwoHeads();
    Connect();
    StartReader();

    // Connection: the reset, the board's 257 and the program's echo.
    board->ResetDevicePipe();
    ASSERT_EQ(board->SendCommand(3000), 16);
    ASSERT_TRUE(ready.Wait(kReplyWaitMs)) << "4011 after the reset";

    // Head settings: heaters, the pair block, the board resolution.
    sim->ClearFrames();
    EXPECT_TRUE(HeadSettingsSender::SendHeadSettings(*board));
    EXPECT_EQ(Received(0), (std::vector<std::string>{
                               WithCrc("55 30 03 25 F0 00 28"),
                               WithCrc("55 30 03 25 F0 01 2A"),
                               WithCrc("55 30 00 75 F0 00 A0 6E 5F 96 64 5A"),
                               WithCrc("55 20 44 23 F0 D0 02"),
                           }));
    EXPECT_EQ(model->HeadTemperatureTarget(0, 0x30, 1), 42);

    // The job's set-up and one pass with its data.
    board->SetHeadType(1);
    board->SetReverseBitSel(0);
    board->m_nPrintDirection = 0;
    board->m_nPrintSpeed = 3;
    board->m_nPrintResX = 360;
    EXPECT_EQ(board->SendPrintSetup(), 1);
    ASSERT_EQ(board->SendCommand(3013), 16);
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Printing);

    model->SetColumnBytes(128);
    std::vector<uint8_t> band(64 * 128);
    for (std::size_t i = 0; i < band.size(); ++i) band[i] = static_cast<uint8_t>(i * 31 + 7);
    PassRecord& pass = board->m_curPass;
    pass.columnCount = 64;
    pass.startColumn = 10;
    pass.travel = 5000;
    pass.passFeed = 100;
    pass.lineBytes = 16;
    pass.xDpi = 360;
    pass.passCode = 1;
    g_evtMsg4031.Reset();
    ASSERT_EQ(board->SendPrintData(band.data(), static_cast<int>(band.size()), nullptr),
              static_cast<int>(band.size()));
    EXPECT_EQ(board->SendPassCommands(nullptr), 1);
    ASSERT_TRUE(g_evtMsg4031.Wait(kReplyWaitMs)) << "4031 once the pass is printed";

    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].columnCount, 64);
    EXPECT_EQ(passes[0].startColumn, 10);
    EXPECT_EQ(passes[0].travel, 5000);
    EXPECT_EQ(passes[0].feed, 100);
    EXPECT_TRUE(passes[0].data[0].Bytes() == band);

    g_evtJobEndAck.Reset();
    ASSERT_EQ(board->SendCommand(3018), 16);
    EXPECT_TRUE(g_evtJobEndAck.Wait(kReplyWaitMs));
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
}

}  // namespace
