// The board status thread and the maintenance routines against the board
// stand-in, in-process on a private device folder: connecting, the board's
// initialisation, alarms, the flash and its return, purging with the board's
// answers, late and missing, and reconnecting after the board drops off.

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <functional>
#include <thread>

#include "MachineTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "platform/Clock.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"

namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

// The board object of the PCIe board, writing down each command it sends.
class RecordingPcie : public CKtPCIE {
public:
    // Each send is written down before it is passed on, so a command is listed even if the real
    // send fails. The entry is the code followed by the five parameters, as in "3000 -1 -1 -1 -1
    // 0".
    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        Record(FakeBoard::Describe(code, {p1, p2, p3, p4, p5}));
        return CKtPCIE::SendCommand(code, p1, p2, p3, p4, p5);
    }
    // The entry has the prefix "motion" and leaves out p3, which is only passed on: two motion
    // commands that differ in p3 alone look the same here.
    int SendMotionCommand(int code, int value, int p3) override {
        Record("motion " + std::to_string(code) + " " + std::to_string(value));
        return CKtPCIE::SendMotionCommand(code, value, p3);
    }
    // Hands out a copy made under the lock, since the status thread may still be adding commands
    // while the test reads.
    Calls Recorded() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::mutex mutex_;
    Calls calls_;
};

using stelmar_test::WaitUntil;

// A command frame as the board receives it, its CRC worked by the board.
boardsim::SimFrame Frame(uint8_t unit, uint16_t opcode,
                         std::initializer_list<uint8_t> values = {}) {
    // The opcode goes low byte first, so 0x0710 becomes the bytes 10 07. The values start at byte
    // 5 and there is room for ten of them; byte 15 holds the CRC of the fifteen bytes before it,
    // which is why it is worked out last.
    boardsim::SimFrame f{0x55, unit, static_cast<uint8_t>(opcode & 0xFF),
                         static_cast<uint8_t>(opcode >> 8), 0xF0};
    std::size_t i = 5;
    for (uint8_t v : values) f[i++] = v;
    f[15] = boardsim::BoardCrc8(f.data(), 15);
    return f;
}

class StatusThreadBoardTest : public ::testing::Test {
protected:
    StatusThreadBoardTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        // The settings are complete before the machine is built on them: one PCIe V3 output card,
        // one move card, and the optional equipment and periodic queries off.
        param->OutputInterface = "UV_PCIE_V3";
        param->OutputCardNum = 1;
        param->MoveCardNum = 1;
        param->OfflineDebugMode = 0;
        param->IsDebug = 0;
        param->PowerOnFlash = 0;
        param->IfQueryMainTankInkLevel = 0;
        param->IfQuerySystemAlarm = 0;
        param->UvLampType = 0;
        param->RollerFlatIfInstall = 0;
        param->MediaTypeSwitchIfInstall = 0;
        param->MultiOriginIfSupport = 0;
        param->AlarmWasteTankSensorSW = 1;
        param->FlashFrequency = 10;
        param->FlashIntensity = 5;
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        machine = std::make_unique<MachineControl>(*param, &display, &frame);
        auto device = std::make_unique<RecordingPcie>();
        // The raw pointer has to be taken before the move, as the machine owns the device
        // afterwards. It serves only to read the recorded commands and is valid as long as the
        // machine keeps that device.
        board = device.get();
        machine->SetDevice(std::move(device));
        machine->Gate().FillAllowedOps(0);
    }
    ~StatusThreadBoardTest() override {
        machine->StopStatusThread();
        machine.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        ResetProcessState();
        CGlobalParam::DestroyInstance();
    }

    // The ASSERTs leave only this helper, not the test that called it.
    void StartReady() {
        ASSERT_TRUE(machine->StartStatusThread());
        ASSERT_TRUE(WaitUntil([&] { return machine->MachineState() == MS_READY; }))
            << "state " << int(machine->MachineState());
    }
    uint8_t State() const { return machine->MachineState(); }

    // The program's clock runs twenty times as fast as real time, so one of its seconds takes 50
    // ms. Waits given to the standard library, such as sleep_for, stay in real time.
    platform::ScopedClockScale fast{20};
    stelmar_test::ShellTestHome home;
    TempDeviceFolder devices;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    RecordingDisplay display;
    RecordingFrame frame;
    std::unique_ptr<MachineControl> machine;
    RecordingPcie* board = nullptr;
};

TEST_F(StatusThreadBoardTest, ConnectsResetsTheBoardAndFollowsItsInitialisation) {
    StartReady();
    // The ready state alone does not show that the set-up commands have all gone out, so the list
    // is read only once its last expected command, 899, is there.
    ASSERT_TRUE(WaitUntil([&] {
        const Calls calls = board->Recorded();
        return !calls.empty() && calls.back() == "899 1 -1 -1 -1 0";
    }));
    const Calls calls = board->Recorded();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "3000 -1 -1 -1 -1 0") << "the reset of the connect phase";
    // After the board's report: the speeds, the board set-up and the origin
    // mode, after whatever the head settings sent.
    auto it = std::find(calls.begin(), calls.end(), "3520 6 -1 -1 -1 0");
    ASSERT_NE(it, calls.end());
    // The comparison runs to the end of the list, so an extra command between or after these fails
    // the test too.
    EXPECT_EQ(Calls(it, calls.end()),
              (Calls{"3520 6 -1 -1 -1 0", "3521 6 -1 -1 -1 0", "2902 3 1 0 0 0", "2902 2 0 0 0 0",
                     "899 1 -1 -1 -1 0"}));
    EXPECT_EQ(machine->GetStateTextId(), TXT_READY);

    // The reset reached the main controller as its frame, byte for byte.
    const auto frames = sim->Frames(0);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().bytes, Frame(0x20, 0x0100));
    EXPECT_FALSE(frames.front().crcError);
}

TEST_F(StatusThreadBoardTest, AlarmOfTheBoardIsListedAndShown) {
    StartReady();
    model->SendAlarm(2, 4);
    ASSERT_TRUE(WaitUntil([&] { return !frame.Posted().empty(); }));
    EXPECT_EQ(frame.Posted(),
              (std::vector<std::pair<int, intptr_t>>{{FRAMECMD_ALARM, ALARM_WASTE_TANK}}));
    EXPECT_EQ(g_bWasteTankAlarm, 1);
    // The pair given to SendAlarm, 2 and 4, is kept in the second and third places of the item's
    // message.
    ASSERT_EQ(GetInfoItems().Count(), 1u);
    EXPECT_EQ(GetInfoItems().Items()[0].message[1], 2);
    EXPECT_EQ(GetInfoItems().Items()[0].message[2], 4);
}

TEST_F(StatusThreadBoardTest, FlashAndReturnComeBackToReady) {
    StartReady();
    // With the frames of the connect phase dropped, the first frame in the list belongs to the
    // flash. The check below that the start is not first depends on this.
    sim->ClearFrames();
    machine->OnFlashSpray();
    EXPECT_EQ(State(), MS_FLASHING);
    ASSERT_TRUE(sim->WaitForFrames(0, 2, 2s));
    // The board reports the carriage at the flash position once it got there.
    ASSERT_TRUE(WaitUntil([&] { return State() == MS_AT_FLASH_POS; }));
    // The flash start to the main controller came after the flash settings;
    // the program's answer to the report (1810) follows it.
    const auto frames = sim->Frames(0);
    const auto start = std::find_if(frames.begin(), frames.end(), [&](const auto& f) {
        return f.bytes == Frame(0x20, 0x0710);
    });
    ASSERT_NE(start, frames.end());
    EXPECT_NE(start, frames.begin()) << "the flash settings go first";
    // The opcode is put together from byte 2 and the low four bits of byte 3: 1810 is 0x712, sent
    // as 12 07. Searching from the flash start onwards also checks the order.
    EXPECT_TRUE(std::any_of(start, frames.end(), [](const auto& f) {
        return f.bytes[1] == 0x11 && (f.bytes[2] | (f.bytes[3] & 0x0F) << 8) == 1810;
    }));
    machine->OnCleanReturn();
    ASSERT_TRUE(WaitUntil([&] { return State() == MS_READY; })) << "the board answers the return";
    EXPECT_EQ(machine->GetStateTextId(), TXT_READY);
}

TEST_F(StatusThreadBoardTest, PurgeFollowsTheBoardsAnswersLateOrNot) {
    StartReady();
    boardsim::SimModelTiming timing;
    timing.purge = 150ms;  // three one-second slices of the program's clock
    model->SetTiming(timing);
    ASSERT_TRUE(machine->TryEnterOperation(OP_PURGE_KEEP));
    int error = -1;
    // Purge runs on the test's own thread and leaves its outcome in error. No abort check is
    // passed here, so the board's answer has to end it.
    EXPECT_TRUE(machine->Purge(OP_PURGE_KEEP, false, {}, error));
    EXPECT_EQ(error, PURGE_OK);
    EXPECT_EQ(State(), MS_READY);

    // A silent board: the purge waits until the caller gives up.
    sim->SetSilent(true);
    // The purge keeps asking the callback while it waits, and the other thread sets the flag after
    // 300 ms, six seconds of the program's clock. The flag is atomic because two threads use it,
    // and the thread is joined before the flag goes out of scope.
    std::atomic<bool> abort{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        abort = true;
    });
    EXPECT_FALSE(machine->Purge(
        OP_PURGE_KEEP, false, [&] { return abort.load(); }, error));
    stopper.join();
    EXPECT_EQ(error, PURGE_ABORTED);
}

TEST_F(StatusThreadBoardTest, ReconnectsAfterTheBoardDropsOff) {
    StartReady();
    ASSERT_TRUE(sim->DropCard(0));
    ASSERT_TRUE(WaitUntil([&] { return State() == MS_OFFLINE; }))
        << "state " << int(State()) << " connected " << machine->BoardConnected();
    EXPECT_EQ(machine->GetStateTextId(), TXT_OFFLINE);
    std::this_thread::sleep_for(300ms);  // a few rescans of the program's clock
    EXPECT_EQ(State(), MS_OFFLINE);
    // Cleared while the card is still away. Clearing after the card is back could lose the reset
    // that must come first in the new list.
    board->Clear();
    ASSERT_TRUE(sim->RestoreCard(0));
    ASSERT_TRUE(WaitUntil([&] { return State() == MS_READY; }))
        << "state " << int(State()) << " connected " << machine->BoardConnected() << " calls "
        << board->Recorded().size();
    const Calls calls = board->Recorded();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "3000 -1 -1 -1 -1 0");
}

TEST_F(StatusThreadBoardTest, StopsPromptlyWhileNoBoardIsThere) {
    // The card is taken away before the thread starts, so the thread finds no board from the
    // beginning.
    sim->DropCard(0);
    // Real time replaces the fixture's fast clock here. At twenty times the speed a 2-s step would
    // last 100 ms, and the one-second limit below would hold even if the stop sat out a whole
    // step.
    platform::ScopedClockScale realTime(1);
    ASSERT_TRUE(machine->StartStatusThread());
    // Gives the thread time to get into its reconnect loop, so that the stop meets it waiting.
    std::this_thread::sleep_for(100ms);
    const auto start = std::chrono::steady_clock::now();
    machine->StopStatusThread();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s)
        << "the reconnect loop's 2-s steps watch the quit flag";
    EXPECT_FALSE(machine->StatusThreadStarted());
}

}  // namespace
