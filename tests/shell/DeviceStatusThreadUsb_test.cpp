// The status thread of the older USB board and its message reader: the
// board's keys run their commands on the thread itself, the start key runs
// the print start while the reader takes the messages, and the board's
// initialisation gets the head settings and the initialisation request.

#include "shell/DeviceStatusThreadUsb.h"

#include <chrono>
#include <thread>

#include "MachineTestSupport.h"
#include "platform/Clock.h"
#include "shell/DeviceMessageReaderThread.h"

namespace {

class DeviceStatusThreadUsbTest : public MachineTest {
protected:
    DeviceStatusThreadUsbTest() { param->OutputInterface = "UV_USB"; }
    platform::ScopedClockScale fast{50};
    DeviceStatusThreadUsb thread{*machine};
};

TEST_F(DeviceStatusThreadUsbTest, KeysRunTheirCommandsOnTheThread) {
    Put(MS_PRINTING, TXT_PRINTING);
    thread.Handle(4014);
    EXPECT_EQ(State(), MS_PAUSE_REQUESTED);
    EXPECT_TRUE(frame.Posted().empty()) << "nothing goes through the frame";
    // Codes only the V3 boards send mean nothing here.
    Put(MS_READY, TXT_READY);
    thread.Handle(6542);
    EXPECT_EQ(State(), MS_READY);
    // The board's report of the flash position is what lets a flash return.
    Put(MS_FLASHING, TXT_FLASH);
    thread.Handle(3555);
    EXPECT_EQ(State(), MS_AT_FLASH_POS);
    Put(MS_READY, TXT_READY);
    thread.Handle(4008);
    EXPECT_EQ(State(), MS_PRINTING);
    EXPECT_TRUE(g_evtPrintingAck.TryWait()) << "printing again acknowledges the flash between passes";
}

TEST_F(DeviceStatusThreadUsbTest, InitialisationSendsHeadSettingsAndTheRequest) {
    param->ColorNo = 0;
    param->GroupNo = 0;
    thread.Handle(4011);
    const auto calls = board->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "3105 -1 -1 -1 -1 0");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pipe reset"), 0);
    EXPECT_EQ(State(), MS_READY);
}

TEST_F(DeviceStatusThreadUsbTest, StartKeyRunsThePrintWhileTheReaderTakesMessages) {
    // The print start waits for the board's move: the reader must set it.
    bool moved = false;
    machine->SetPrintStart([&] {
        board->Queue(4022);
        moved = g_evtMoveDone.Wait(5000);
    });
    thread.Handle(5005);
    EXPECT_TRUE(moved);
    EXPECT_EQ(g_bUsbReaderQuit, 1);
    EXPECT_TRUE(g_evtUsbReaderExit.TryWait());
}

TEST_F(DeviceStatusThreadUsbTest, ReaderKnowsItsCodes) {
    DeviceMessageReaderThread reader(*machine);
    Put(MS_CONTINUE_REQUESTED, TXT_PAUSE);
    reader.Handle(4008);
    EXPECT_EQ(State(), MS_PRINTING);
    EXPECT_TRUE(g_evtPrintingAck.TryWait());
    reader.Handle(4030);
    EXPECT_TRUE(g_evtJobEndAck.TryWait());
    reader.Handle(4005);
    EXPECT_TRUE(g_evtCmdReply.TryWait());
    reader.Handle(1001);
    EXPECT_EQ(State(), MS_OFFLINE);
    reader.Handle(1000);
    EXPECT_EQ(g_bStatusThreadQuit, 1);
}

TEST_F(DeviceStatusThreadUsbTest, ThreadConnectsWithTheResetOnly) {
    board->connectState = kNotConnected;
    machine->Gate().FillAllowedOps(0);
    ASSERT_TRUE(machine->StartStatusThread());
    // The reset's tries, 2 s apart, offline meanwhile.
    const auto rescans = [&] {
        const auto calls = board->Calls();
        return std::count(calls.begin(), calls.end(), "rescan");
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rescans() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(rescans(), 3);
    EXPECT_TRUE(State() == MS_OFFLINE || State() == MS_CONNECTING) << int(State());
    machine->StopStatusThread();
}

}  // namespace
