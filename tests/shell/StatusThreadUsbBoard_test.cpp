// The USB machines of the sample model files against the stand-in playing
// their boards, in-process on a private device folder: the status thread
// (and, on the older board, its own variant) connects, the board's
// initialisation brings the machine online, a flash goes out and returns,
// and the bytes the board received are checked one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "device/FrameHex.h"
#include "MachineTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtUSB.h"
#include "platform/Clock.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"

namespace {

using namespace std::chrono_literals;
using HexList = std::vector<std::string>;

using stelmar_test::WaitUntil;

struct UsbMachine {
    const char* printer;  // the model's name in its sample file
    const char* boardType;
    boardsim::SimUsbProtocol protocol;
};

void PrintTo(const UsbMachine& machine, std::ostream* os) { *os << machine.printer; }

class StatusThreadUsbBoardTest : public ::testing::TestWithParam<UsbMachine> {
protected:
    StatusThreadUsbBoardTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        EXPECT_TRUE(param->SwitchPrinterModel(GetParam().printer));
        EXPECT_EQ(param->OutputInterface, GetParam().boardType);
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        options.usb = GetParam().protocol;
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        machine = std::make_unique<MachineControl>(*param, &display, &frame);
        machine->SetDevice(std::make_unique<CKtUSB>());
        machine->Gate().FillAllowedOps(0);
    }
    ~StatusThreadUsbBoardTest() override {
        machine->StopStatusThread();
        machine.reset();
        model.reset();
        sim.reset();
        ResetProcessState();
        CGlobalParam::DestroyInstance();
    }

    // The command transfers the board received since the last call.
    HexList Received() {
        HexList list;
        for (const auto& t : sim->UsbPort()->CommandTransfers()) list.push_back(ToHex(t, t.size()));
        sim->UsbPort()->ClearCommandTransfers();
        return list;
    }
    bool WaitForState(uint8_t state) {
        return WaitUntil([&] { return machine->MachineState() == state; });
    }
    bool Legacy() const { return GetParam().protocol == boardsim::SimUsbProtocol::Legacy; }

    platform::ScopedClockScale fast{20};
    stelmar_test::ShellTestHome home;
    TempDeviceFolder devices;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    RecordingDisplay display;
    RecordingFrame frame;
    std::unique_ptr<MachineControl> machine;
};

// A USB frame as the board receives it: no CRC in byte 15.
std::string UsbFrame(uint8_t unit, uint16_t opcode, std::initializer_list<uint8_t> values = {}) {
    std::array<uint8_t, 16> f{0x55, unit, static_cast<uint8_t>(opcode & 0xFF),
                              static_cast<uint8_t>(opcode >> 8), 0xF0};
    std::size_t i = 5;
    for (uint8_t v : values) f[i++] = v;
    return ToHex(f, f.size());
}

TEST_P(StatusThreadUsbBoardTest, ComesOnlineFlashesAndReturns) {
    ASSERT_TRUE(machine->StartStatusThread());
    ASSERT_TRUE(WaitForState(MS_READY)) << "state " << int(machine->MachineState());
    EXPECT_EQ(machine->GetStateTextId(), TXT_READY);

    // Online: the reset of the connect phase went first; the board's
    // initialisation report was answered.
    std::string last;
    if (Legacy()) {
        // The older board ends its initialisation with the request 3105.
        ASSERT_TRUE(WaitUntil([&] {
            const auto t = sim->UsbPort()->CommandTransfers();
            return !t.empty() && t.back() == std::vector<uint8_t>{0x6E};
        }));
        const HexList got = Received();
        EXPECT_EQ(got.front(), "80");
        // Head settings of the KM512 model: the six head temperatures and the
        // flash frequency, between the reset and the request.
        EXPECT_EQ(std::count_if(got.begin(), got.end(),
                                [](const std::string& s) { return s.size() == 5; }),
                  7)
            << ::testing::PrintToString(got);
    } else {
        // The frame board: the reset, the program's echoes of it to the other
        // units, then the speeds of the initialisation sequence.
        const std::string speedY = UsbFrame(0x20, 0x4307, {1, 6, 6, 8});
        ASSERT_TRUE(WaitUntil([&] {
            for (const auto& t : sim->UsbPort()->CommandTransfers())
                if (ToHex(t, t.size()) == speedY) return true;
            return false;
        }));
        const HexList got = Received();
        ASSERT_GE(got.size(), 5u);
        EXPECT_EQ(HexList(got.begin(), got.begin() + 5),
                  (HexList{UsbFrame(0x20, 0x0100), UsbFrame(0x11, 0x0100), UsbFrame(0x10, 0x0100),
                           UsbFrame(0x30, 0x0100), UsbFrame(0x3A, 0x0100)}));
        const auto speedX = std::find(got.begin(), got.end(), UsbFrame(0x20, 0x4307, {0, 6, 6, 10}));
        ASSERT_NE(speedX, got.end());
        EXPECT_EQ(*(speedX + 1), speedY);
    }

    // The flash: the carriage goes to the flash position and the board says so.
    machine->OnFlashSpray();
    EXPECT_EQ(machine->MachineState(), MS_FLASHING);
    ASSERT_TRUE(WaitForState(MS_AT_FLASH_POS)) << "state " << int(machine->MachineState());
    if (Legacy()) {
        const uint8_t frequency = static_cast<uint8_t>(param->FlashFrequency);
        EXPECT_EQ(Received(), (HexList{ToHex(std::vector<uint8_t>{0x96, frequency}, 2), "8D"}));
    } else {
        ASSERT_TRUE(sim->UsbPort()->WaitForCommandTransfers(3, 2s));
        EXPECT_EQ(Received(), (HexList{UsbFrame(0x20, 0x0710), UsbFrame(0x11, 0x0712),
                                       UsbFrame(0x30, 0x0712)}))
            << "the flash start and the program's answers to the board's report";
    }

    // The return, answered by the board with 1813 (4007): ready again.
    machine->OnCleanReturn();
    ASSERT_TRUE(WaitForState(MS_READY)) << "state " << int(machine->MachineState());
    EXPECT_EQ(machine->GetStateTextId(), TXT_READY);
    if (Legacy())
        EXPECT_EQ(Received(), HexList{"98"});
    else
        EXPECT_EQ(Received(), (HexList{UsbFrame(0x11, 0x0713), UsbFrame(0x30, 0x0713),
                                       UsbFrame(0x20, 0x0714)}));
}

TEST_P(StatusThreadUsbBoardTest, GoesOfflineWhenTheBoardDropsOffAndComesBack) {
    ASSERT_TRUE(machine->StartStatusThread());
    ASSERT_TRUE(WaitForState(MS_READY));
    ASSERT_TRUE(sim->DropCard(0));
    ASSERT_TRUE(WaitForState(MS_OFFLINE)) << "state " << int(machine->MachineState());
    Received();
    ASSERT_TRUE(sim->RestoreCard(0));
    ASSERT_TRUE(WaitForState(MS_READY)) << "state " << int(machine->MachineState());
    const HexList got = Received();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), Legacy() ? "80" : UsbFrame(0x20, 0x0100)) << "reset on reconnecting";
}

// The board falls silent and the operator resets it: the machine waits,
// offline, while the program resets the silent board again and again, and
// shows nothing else; once the board answers again the machine is ready by
// itself.
TEST_P(StatusThreadUsbBoardTest, ASilentBoardLeftOfflineByResetComesBackReadyOnceItAnswers) {
    ASSERT_TRUE(machine->StartStatusThread());
    ASSERT_TRUE(WaitForState(MS_READY));
    sim->SetSilent(true);
    Received();
    std::size_t shownBefore = 0;
    {
        std::lock_guard lock(display.mutex);
        shownBefore = display.texts.size();
    }
    machine->OnPrintReset();
    const std::string reset = Legacy() ? "80" : UsbFrame(0x20, 0x0100);
    std::size_t resets = 0;
    ASSERT_TRUE(WaitUntil([&] {
        for (const std::string& got : Received()) resets += got == reset ? 1 : 0;
        return resets >= 3;
    })) << "the operator's reset, and two more while the board stays silent";
    EXPECT_EQ(machine->MachineState(), MS_CONNECTING);
    {
        std::lock_guard lock(display.mutex);
        const std::vector<uint16_t> shown(display.texts.begin() + static_cast<std::ptrdiff_t>(shownBefore),
                                          display.texts.end());
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](uint16_t id) { return id == TXT_OFFLINE; }))
            << ::testing::PrintToString(shown);
    }
    sim->SetSilent(false);
    ASSERT_TRUE(WaitForState(MS_READY)) << "state " << int(machine->MachineState());
    EXPECT_EQ(machine->GetStateTextId(), TXT_READY);
}

INSTANTIATE_TEST_SUITE_P(
    SampleModels, StatusThreadUsbBoardTest,
    ::testing::Values(UsbMachine{"UV1325", "UV_USB", boardsim::SimUsbProtocol::Legacy},
                      UsbMachine{"ST1610-P512", "UV_USB_V3", boardsim::SimUsbProtocol::Frames}),
    [](const ::testing::TestParamInfo<UsbMachine>& info) {
        return std::string(info.param.boardType);
    });

}  // namespace
