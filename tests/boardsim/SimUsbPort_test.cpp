// The stand-in playing a USB board: its device object's bulk pipes as the
// program's driver layer reaches them, the older opcodes and the frames
// reaching the one board model, its messages on the message pipe, and the
// executable's --usb option.

#include "boardsim/SimUsbPort.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/SimLegacyOpcodes.h"
#include "boardsim/SimTestSupport.h"
#include "platform/UsbDevice.h"
#include "platform/UsbDriverProtocol.h"
#include "platform/HangGuard.h"
#include "TestPaths.h"

using namespace boardsim;
namespace drv = platform::driver;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

namespace {

std::string Hex(const uint8_t* bytes, std::size_t count) {
    std::string text;
    char part[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

std::string Hex(const SimFrame& f) { return Hex(f.data(), f.size()); }

// Waits for the next message of the pipe: its first 15 bytes and "crc-ok"
// when the CRC over all 16 is 0; empty when none comes.
std::string NextMessage(platform::UsbDevice& usb, std::chrono::milliseconds timeout = 2s) {
    const auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(timeout);
    uint8_t message[16];
    while (std::chrono::steady_clock::now() < until) {
        const int got = usb.BulkRead(drv::kUsbPipeMessageIn, message, sizeof message);
        if (got == 16)
            return Hex(message, 15) + (BoardCrc8(message, 16) == 0 ? " crc-ok" : " crc-bad");
        if (got != 0) return "read failed";
        std::this_thread::sleep_for(1ms);
    }
    return {};
}

// The frames an older opcode stands for, worked by hand from the two
// protocols' command tables.
TEST(SimLegacyOpcodesTest, OpcodesStandForTheFramesOfTheSameCommand) {
    struct Case {
        Bytes legacy;
        std::vector<std::string> frames;
    };
    const std::string zeros6 = " 00 00 00 00 00 00";
    const Case cases[] = {
        {{0x80}, {"55 20 00 01 F0 00 00 00 00 00 00 00 00 00 00 00"}},
        {{0x20}, {"55 20 00 01 F0 00 00 00 00 00 00 00 00 00 00 00"}},
        {{0x8D}, {"55 20 10 07 F0 00 00 00 00 00 00 00 00 00 00 00"}},
        // The flash return: both head units, then the main controller.
        {{0x98},
         {"55 11 13 07 F0 00 00 00 00 00 00 00 00 00 00 00",
          "55 30 13 07 F0 00 00 00 00 00 00 00 00 00 00 00",
          "55 20 14 07 F0 00 00 00 00 00 00 00 00 00 00 00"}},
        // The flash between passes: a pause and a continue.
        {{0xB4},
         {"55 20 96 03 F0 00 00 00 00 00 00 00 00 00 00 00",
          "55 20 98 03 F0 00 00 00 00 00 00 00 00 00 00 00"}},
        // An absolute carriage move to 1000 and a feed of 0x123456.
        {{0x91, 0xE8, 0x03, 0x00}, {"55 20 14 53 F0 00 E8 03 00 00" + zeros6}},
        {{0xE1, 0x56, 0x34, 0x12}, {"55 20 13 63 F0 01 00 56 34 12 00 00 00 00 00 00"}},
        {{0x86}, {"55 20 12 23 F0 00 01 00 00 00 00 00 00 00 00 00"}},
        // The print speeds of the carriage and of the feed.
        {{0x88, 0x02}, {"55 20 07 43 F0 00 06 02 0A 00 00 00 00 00 00 00"}},
        {{0x89, 0x07}, {"55 20 07 43 F0 01 06 07 08 00 00 00 00 00 00 00"}},
        // The motion family: the sub-code picks the frame.
        {{0x4F, 0x0E, 0x10, 0x27, 0x00}, {"55 20 14 53 F0 03 10 27 00 00" + zeros6}},
        {{0x4F, 0x0B}, {"55 20 02 13 F0 03 00 00 00 00 00 00 00 00 00 00"}},
        {{0x4E, 0x01}, {"55 20 80 07 F0 00 00 00 00 00 00 00 00 00 00 00"}},
        // A pass's line: first column 0x1234, 0x0B10 columns, pass code 7.
        {{0xB0, 0x34, 0x12}, {"55 11 40 43 F0 34 12 00 00 00 00 00 00 00 00 00"}},
        {{0x95, 0x10, 0x0B, 0x00}, {"55 11 41 43 F0 10 0B 00 00 00 00 00 00 00 00 00"}},
        {{0xB5, 0x07}, {"55 11 43 13 F0 07 00 00 00 00 00 00 00 00 00 00"}},
        // Not acted on: 0x4F with a 24-bit value is another command, the
        // flash settings and the set-up frames mean nothing to the model,
        // and a frame of the wrong length is no frame.
        {{0x4F, 0x01, 0x00, 0x00}, {}},
        {{0x96, 0x0A}, {}},
        {{0xE8, 0x02, 0x00}, {}},
        {{0x91, 0xE8}, {}},
        {{0x80, 0x00}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const SimFrame& f : LegacyFramesFor(c.legacy.data(), c.legacy.size()))
            got.push_back(Hex(f));
        EXPECT_EQ(got, c.frames) << Hex(c.legacy.data(), c.legacy.size());
    }
}

class SimUsbPortTest : public ::testing::Test {
protected:
    void Start(SimUsbProtocol protocol) {
        BoardSimOptions options;
        options.deviceFolder = folder.Path();
        options.usb = protocol;
        sim = std::make_unique<BoardSim>(options);
        model = SimBoardModel::Install(*sim);
        ASSERT_TRUE(sim->Start());
        ASSERT_TRUE(usb.Open("VornUSB_00"));
    }
    ~SimUsbPortTest() override {
        usb.Close();
        if (sim) sim->Stop();
    }
    int Send(const Bytes& bytes, uint32_t pipe = drv::kUsbPipeCommandOut) {
        return usb.BulkWrite(pipe, bytes.data(), static_cast<int>(bytes.size()), 1000);
    }

    TempDeviceFolder folder;
    std::unique_ptr<BoardSim> sim;
    std::shared_ptr<SimBoardModel> model;
    platform::UsbDevice usb;
};

TEST_F(SimUsbPortTest, TheOlderBoardsResetIsAnsweredOnTheMessagePipe) {
    Start(SimUsbProtocol::Legacy);
    EXPECT_FALSE(platform::DeviceFile::Probe("VornPCIe_00")) << "no card besides the port";
    EXPECT_EQ(NextMessage(usb, 50ms), "") << "nothing waits at first";
    EXPECT_EQ(Send({0x80}), 1);
    EXPECT_EQ(NextMessage(usb), "55 00 01 01 20 00 00 00 00 00 00 00 00 00 00 crc-ok");
    ASSERT_EQ(sim->UsbPort()->CommandTransfers(), std::vector<Bytes>{{0x80}});
    // The model acted on the frame the opcode stands for.
    const auto frames = sim->Frames(0);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Hex(frames[0].bytes), "55 20 00 01 F0 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_FALSE(frames[0].crcError);

    // A move ends with the move-done message; the carriage is where it went.
    EXPECT_EQ(Send({0x91, 0xE8, 0x03, 0x00}), 4);
    EXPECT_EQ(NextMessage(usb).substr(0, 14), "55 00 15 13 20") << "message 789 with its axis";
    EXPECT_EQ(model->AxisPosition(0), 1000);
}

// The older board's flash between passes holds the pass after it until it
// has flashed, then says that it prints again (921).
TEST_F(SimUsbPortTest, TheOlderBoardsFlashBetweenPassesEndsPrintingAgain) {
    Start(SimUsbProtocol::Legacy);
    EXPECT_EQ(Send({0x92}), 1) << "the print's start";
    EXPECT_EQ(Send({0xB4}), 1);
    EXPECT_EQ(NextMessage(usb), "55 00 97 03 20 00 00 00 00 00 00 00 00 00 00 crc-ok") << "919: paused";
    EXPECT_EQ(NextMessage(usb), "55 00 99 03 20 00 00 00 00 00 00 00 00 00 00 crc-ok") << "921: printing";
    EXPECT_EQ(model->PrintState(), SimPrintState::Printing);
}

TEST_F(SimUsbPortTest, TheFrameBoardTakesFramesWithoutACrc) {
    Start(SimUsbProtocol::Frames);
    // The flash start, as the USB frame encoder builds it (byte 15 is 0).
    const Bytes flash{0x55, 0x20, 0x10, 0x07, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Send(flash), 16);
    EXPECT_EQ(NextMessage(usb), "55 00 11 07 20 00 00 00 00 00 00 00 00 00 00 crc-ok")
        << "message 1809 once the carriage is at the flash position";
    const auto frames = sim->Frames(0);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].crcError);
    EXPECT_EQ(sim->UsbPort()->CommandTransfers(), std::vector<Bytes>{flash});
}

TEST_F(SimUsbPortTest, PipesRefuseWhatTheyDoNotCarry) {
    Start(SimUsbProtocol::Frames);
    uint8_t buffer[16];
    EXPECT_EQ(usb.BulkRead(drv::kUsbPipeCommandOut, buffer, sizeof buffer), -1)
        << "an OUT pipe cannot be read";
    // A write to the message pipe fails; the handle is kept.
    platform::DeviceFile raw;
    ASSERT_TRUE(raw.Open("VornUSB_00"));
    struct {
        drv::UsbBulkTransfer header{drv::kUsbPipeMessageIn, 100};
        uint8_t byte = 0x80;
    } request;
    drv::UsbBulkWriteResult result;
    EXPECT_FALSE(raw.Control(drv::kIoctlUsbBulkWrite, &request, sizeof request, &result,
                             sizeof result));
    EXPECT_FALSE(raw.Control(drv::kIoctlReadRegister, nullptr, 0, nullptr, 0))
        << "a USB board has no registers";
    EXPECT_TRUE(raw.IsOpen());
    EXPECT_TRUE(sim->UsbPort()->CommandTransfers().empty());
}

TEST_F(SimUsbPortTest, PrintDataReachesTheModelAndADroppedBoardCutsThePipes) {
    Start(SimUsbProtocol::Legacy);
    const Bytes data(3000, 0xA5);
    EXPECT_EQ(Send(data, drv::kUsbPipeDataOut), 3000);
    EXPECT_EQ(sim->UsbPort()->DataTaken(), 3000u);
    EXPECT_TRUE(sim->UsbPort()->CommandTransfers().empty()) << "data is no command";

    ASSERT_TRUE(sim->DropCard(0));
    EXPECT_EQ(Send({0x80}), 0);
    EXPECT_FALSE(usb.IsOpen());
    ASSERT_TRUE(sim->RestoreCard(0));
    ASSERT_TRUE(usb.Open("VornUSB_00"));
    EXPECT_EQ(Send({0x80}), 1);
    EXPECT_EQ(NextMessage(usb).substr(0, 14), "55 00 01 01 20");
}

// The older board prints a pass from its five line frames once the pass's
// columns of data have come, and reports it as the newer boards do.
TEST_F(SimUsbPortTest, TheOlderBoardPrintsAPassFromItsLineFramesAndData) {
    Start(SimUsbProtocol::Legacy);
    model->SetColumnBytes(4);
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(Send({0x92}), 1);
    for (const Bytes& line : {Bytes{0xB0, 0x05, 0x00}, Bytes{0x95, 0x03, 0x00, 0x00},
                              Bytes{0x8B, 0x00, 0x01, 0x00}, Bytes{0xB5, 0x02},
                              Bytes{0x8C, 0x40, 0x00, 0x00}})
        EXPECT_EQ(Send(line), static_cast<int>(line.size()));
    EXPECT_FALSE(model->WaitForPasses(1, 50ms)) << "no pass before its data";
    EXPECT_EQ(Send(data, drv::kUsbPipeDataOut), 12);
    ASSERT_TRUE(model->WaitForPasses(1, 5s));
    const SimPass pass = model->Passes().front();
    EXPECT_EQ(pass.startColumn, 5);
    EXPECT_EQ(pass.columnCount, 3);
    EXPECT_EQ(pass.travel, 256);
    EXPECT_EQ(pass.direction, 1);
    EXPECT_EQ(pass.passCode, 2);
    EXPECT_EQ(pass.feedAxis, 1);
    EXPECT_EQ(pass.feed, 64);
    EXPECT_EQ(pass.data[0].Bytes(), data);
    EXPECT_EQ(model->ShortPassCount(), 0u);
    EXPECT_EQ(NextMessage(usb).substr(0, 14), "55 00 95 03 20") << "message 917";
}

TEST(SimUsbExecutableTest, TheUsbOptionServesTheUsbBoard) {
    TempDeviceFolder folder;
    const std::string sim = stelmar_test::BinDir() + "/vornboard-sim";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(sim.c_str(), sim.c_str(), "--device-dir", folder.Path().c_str(), "--usb", "legacy",
              nullptr);
        _exit(127);
    }
    std::string status;
    for (int i = 0; i < 500 && status.rfind("OK", 0) != 0; ++i) {
        status = SimControlChannel::Send(folder.Path(), "status");
        if (status.rfind("OK", 0) != 0) std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(status, "OK cards=1 VornUSB_00=present");
    EXPECT_EQ(SimControlChannel::Send(folder.Path(), "key pause"), "OK");
    platform::UsbDevice usb;
    ASSERT_TRUE(usb.Open("VornUSB_00"));
    EXPECT_EQ(NextMessage(usb), "55 00 06 11 20 02 00 00 00 00 00 00 00 00 00 crc-ok")
        << "the pause key, message 262";
    kill(pid, SIGTERM);
    int exitStatus = 0;
    ASSERT_EQ(waitpid(pid, &exitStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0);
}

}  // namespace
