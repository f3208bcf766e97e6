// The return from the flash position on the USB boards of the sample model
// files, with the stand-in playing their board in-process: the board falls
// silent at the flash position and the return's answer is lost. The machine
// waits "Flashing" and says the board did not answer the return; once the
// board answers again it is ready by itself. The older board, which the
// program asks nothing while idle, is heard again only by the return asked
// again; the frame board by its answers to the periodic queries as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

#include "MachineTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtUSB.h"
#include "platform/Clock.h"
#include "platform/WaitUntil.h"

namespace {

using stelmar_test::WaitUntil;

struct UsbBoard {
    const char* printer;  // the model's name in its sample file
    boardsim::SimUsbProtocol protocol;
    std::vector<uint8_t> flashStop;  // the return as the main unit receives it
};

void PrintTo(const UsbBoard& board, std::ostream* os) { *os << board.printer; }

class SilentUsbBoardReturnTest : public ::testing::TestWithParam<UsbBoard> {
protected:
    SilentUsbBoardReturnTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        EXPECT_TRUE(param->SwitchPrinterModel(GetParam().printer));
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
    ~SilentUsbBoardReturnTest() override {
        machine->StopStatusThread();
        machine.reset();
        model.reset();
        sim.reset();
        ResetProcessState();
        CGlobalParam::DestroyInstance();
    }
    bool WaitForState(uint8_t state) {
        return WaitUntil([&] { return machine->MachineState() == state; });
    }
    std::size_t Returns() const {
        const auto transfers = sim->UsbPort()->CommandTransfers();
        return static_cast<std::size_t>(std::count(transfers.begin(), transfers.end(), GetParam().flashStop));
    }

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

TEST_P(SilentUsbBoardReturnTest, AReturnTheSilentBoardDidNotAnswerEndsReadyOnceItAnswers) {
    ASSERT_TRUE(machine->StartStatusThread());
    ASSERT_TRUE(WaitForState(MS_READY));
    machine->OnFlashSpray();
    ASSERT_TRUE(WaitForState(MS_AT_FLASH_POS)) << "state " << int(machine->MachineState());

    sim->SetSilent(true);
    const std::size_t before = Returns();
    machine->OnCleanReturn();
    ASSERT_EQ(machine->MachineState(), MS_FLASH_RETURNING);
    // A message the board sent before it fell silent may still be read
    // after the return went out; the return asked again then owes one.
    ASSERT_TRUE(WaitUntil([&] { return machine->FlashReturnUnanswered() && !machine->BoardAnswering(); }))
        << "the return is the program's own query";
    EXPECT_EQ(machine->MachineState(), MS_FLASH_RETURNING);
    EXPECT_EQ(machine->GetStateTextId(), TXT_FLASH);
    EXPECT_GE(Returns(), before + 1);

    const std::size_t whileSilent = Returns();
    sim->SetSilent(false);
    ASSERT_TRUE(WaitForState(MS_READY)) << "state " << int(machine->MachineState());
    EXPECT_EQ(machine->GetStateTextId(), TXT_READY);
    EXPECT_GT(Returns(), whileSilent) << "asked again once the board could answer";
    EXPECT_FALSE(machine->FlashReturnUnanswered());
    EXPECT_TRUE(machine->BoardAnswering());
}

INSTANTIATE_TEST_SUITE_P(
    SampleModels, SilentUsbBoardReturnTest,
    ::testing::Values(UsbBoard{"UV1325", boardsim::SimUsbProtocol::Legacy, {0x98}},
                      UsbBoard{"ST1610-P512", boardsim::SimUsbProtocol::Frames,
                               {0x55, 0x20, 0x14, 0x07, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<UsbBoard>& info) {
        return info.param.protocol == boardsim::SimUsbProtocol::Legacy ? std::string("UV_USB")
                                                                         : std::string("UV_USB_V3");
    });

}  // namespace
