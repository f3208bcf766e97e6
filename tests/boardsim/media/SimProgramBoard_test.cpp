// The stand-in program plays the machine of the printer model in its program
// folder, also when it was started before the program set the folder up:
// it serves the output cards the model has (one or two) and follows a switch
// of models, beginning a new media when it plays another model; and the X
// motor calibration's counter read, as the program
// sends it, counts with the model's encoder from the first read on.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimLineFrame.h"
#include "boardsim/SimTestSupport.h"
#include "boardsim/media/SimProgramBoard.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "device/CommandEncoder.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceFrame.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A program folder that does not exist yet, as on a first start of
// ./run.sh: STELMAR_HOME names a folder inside a temporary one.
class FreshProgramFolder {
public:
    FreshProgramFolder() : m_home(m_root.PathOf("stelmar")) {
        ::setenv("STELMAR_HOME", m_home.c_str(), 1);
    }
    // What the program does when it sets the folder up or switches models:
    // the model file in "cfg/" and its name in "stelmar.ini".
    void Choose(const std::string& file) const {
        std::ifstream in(std::string(stelmar_test::SourceDir() + "/resources/cfg/") + file, std::ios::binary);
        Write("cfg/" + file, std::string(std::istreambuf_iterator<char>(in), {}));
        Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + file + "\r\n");
    }
    bool Exists() const { return fs::exists(m_home); }

private:
    void Write(const std::string& name, const std::string& content) const {
        const fs::path full = fs::path(m_home) / name;
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }
    TempProgramFolder m_root;  // restores STELMAR_HOME and removes everything
    std::string m_home;
};

// The stand-in as its program sets itself up (room for two cards, those of
// the model served), in-process on a private device folder.
class SimProgramBoardTest : public ::testing::Test {
protected:
    SimProgramBoardTest() { CGlobalParam::DestroyInstance(); }
    ~SimProgramBoardTest() override {
        if (board) board->Stop();
        model.reset();
        board.reset();
        CGlobalParam::DestroyInstance();
    }
    void StartStandIn() {
        first = program.ReadNow();
        boardsim::BoardSimOptions o;
        o.deviceFolder = devices.Path();
        o.deviceNumbers = {0, 1};
        o.servedCards = boardsim::SimProgramBoard::CardsOf(first);
        board = std::make_unique<boardsim::BoardSim>(o);
        model = boardsim::SimBoardModel::Install(*board);
        program.Attach(*board, model, first);
        ASSERT_TRUE(board->Start());
    }
    bool Served(const char* name) const { return fs::exists(fs::path(devices.Path()) / name); }
    // Two looks at an unchanged folder: the first sees the change, the
    // second finds it settled and reads the model.
    bool FollowTwice() {
        program.Follow();
        return program.Follow();
    }

    FreshProgramFolder home;
    TempDeviceFolder devices;
    std::shared_ptr<boardsim::SimProgramMachine> machine = std::make_shared<boardsim::SimProgramMachine>();
    boardsim::SimProgramBoard program{machine, false, true};
    std::optional<boardsim::SimMachine> first;
    std::unique_ptr<boardsim::BoardSim> board;
    std::shared_ptr<boardsim::SimBoardModel> model;
};

TEST_F(SimProgramBoardTest, ServesTheCardsOfTheModelAndFollowsASwitch) {
    ASSERT_FALSE(home.Exists());
    StartStandIn();
    EXPECT_FALSE(first.has_value()) << "no model before the program set up its folder";
    EXPECT_TRUE(Served("VornPCIe_00"));
    EXPECT_FALSE(Served("VornPCIe_01")) << "one card until the model says otherwise";
    EXPECT_FALSE(home.Exists()) << "the stand-in makes nothing of the program's folder";

    // The program sets its folder up with the two-card model.
    home.Choose("RicohGen5_CMYK2WV.ini");
    EXPECT_FALSE(program.Follow()) << "a folder just written may still be changing";
    EXPECT_TRUE(program.Follow());
    EXPECT_TRUE(Served("VornPCIe_00"));
    EXPECT_TRUE(Served("VornPCIe_01"));
    EXPECT_FALSE(program.Follow()) << "an unchanged folder is not read again";
    {
        OpenedDevice second("VornPCIe_01");
        EXPECT_EQ(Reg(second, 0x38), 2u) << "the second card's index";
    }

    // A switch to a one-card model takes the second card away, and back.
    home.Choose("KM1024i_8C.ini");
    EXPECT_TRUE(FollowTwice());
    EXPECT_TRUE(Served("VornPCIe_00"));
    EXPECT_FALSE(Served("VornPCIe_01"));
    home.Choose("RicohGen5_CMYK2WV.ini");
    EXPECT_TRUE(FollowTwice());
    EXPECT_TRUE(Served("VornPCIe_01"));
}

TEST_F(SimProgramBoardTest, AStandInStartedOnAFolderWithTheTwoCardModelServesBoth) {
    home.Choose("RicohGen5_CMYK2WV.ini");
    StartStandIn();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->cards, 2);
    EXPECT_TRUE(Served("VornPCIe_00"));
    EXPECT_TRUE(Served("VornPCIe_01"));
}

// A folder whose model drives a USB board: the stand-in started on it plays
// that board ("VornUSB_00") in place of the cards, so that the program finds
// its board with no option given.
TEST_F(SimProgramBoardTest, AStandInStartedOnAFolderWithAUsbModelPlaysItsUsbBoard) {
    struct Case {
        const char* model;
        std::optional<boardsim::SimUsbProtocol> usb;
    };
    const Case cases[] = {{"KM512_UVUSB.ini", boardsim::SimUsbProtocol::Legacy},
                          {"Polaris512_CMYKW.ini", boardsim::SimUsbProtocol::Frames},
                          {"KM1024i_8C.ini", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        home.Choose(c.model);
        CGlobalParam::DestroyInstance();
        const std::optional<boardsim::SimMachine> read = machine->Reload();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(boardsim::SimProgramBoard::UsbOf(read), c.usb);
    }
    home.Choose("KM512_UVUSB.ini");
    boardsim::BoardSimOptions o;
    o.deviceFolder = devices.Path();
    o.usb = boardsim::SimProgramBoard::UsbOf(machine->Reload());
    board = std::make_unique<boardsim::BoardSim>(o);
    ASSERT_TRUE(board->Start());
    EXPECT_TRUE(Served("VornUSB_00"));
    EXPECT_FALSE(Served("VornPCIe_00"));
}

// The program sends a pass's data ahead of the pass, so a board that let a
// pass take all the data that had come would print the next pass's with it:
// the USB boards split their passes by the model's columns as the cards do.
TEST_F(SimProgramBoardTest, AUsbBoardSplitsItsPassesByTheModelsColumns) {
    for (const char* file : {"KM512_UVUSB.ini", "Polaris512_CMYKW.ini"}) {
        SCOPED_TRACE(file);
        home.Choose(file);
        CGlobalParam::DestroyInstance();
        boardsim::SimProgramBoard usbBoard(machine, true, true);
        const std::optional<boardsim::SimMachine> read = usbBoard.ReadNow();
        ASSERT_TRUE(read.has_value());
        ASSERT_NE(read->columnBytes, 0u) << "the model's column";
        boardsim::BoardSimOptions o;
        o.deviceFolder = devices.Path();
        o.usb = boardsim::SimProgramBoard::UsbOf(read);
        boardsim::BoardSim usb(o);
        auto usbModel = boardsim::SimBoardModel::Install(usb);
        usbBoard.Attach(usb, usbModel, read);
        EXPECT_EQ(usbModel->ColumnBytes(), read->columnBytes);
    }
}

// The board's messages of card 0, read as the program's driver layer reads
// them, until one of the number comes.
std::optional<boardsim::SimFrame> AwaitMessage(platform::DeviceFile& card, int number) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        if (Reg(card, 0x30) < 4) continue;
        boardsim::SimFrame bytes{};
        for (int i = 0; i < 4; ++i) {
            const uint32_t w = Reg(card, 0x04);
            for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<uint8_t>(w >> (24 - 8 * k));
        }
        if (((bytes[2] | bytes[3] << 8) & 0xFFF) == number) return bytes;
    }
    return std::nullopt;
}

// The frames of a command as the program's board object sends them (with
// their CRC), into card 0's command FIFO.
void SendCommand(platform::DeviceFile& card, int code, int p1) {
    BoardSettings settings;
    settings.rasterRes = 720;
    FrameBatch batch;
    ASSERT_EQ(CommandEncoder::Encode(settings, code, {p1, -1, -1, -1, -1}, batch), EncodeResult::Encoded);
    for (const OutgoingFrame& out : batch) {
        DeviceCommandFrame f = out.bytes;
        f[15] = CalcFrameCrc(f.data(), 15);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(WriteReg(card, 0x00,
                                 uint32_t{f[4 * i]} << 24 | uint32_t{f[4 * i + 1]} << 16 |
                                     uint32_t{f[4 * i + 2]} << 8 | f[4 * i + 3]));
    }
}

void SendFrame(platform::DeviceFile& card, const boardsim::SimFrame& f) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(WriteReg(card, 0x00,
                             uint32_t{f[4 * i]} << 24 | uint32_t{f[4 * i + 1]} << 16 |
                                 uint32_t{f[4 * i + 2]} << 8 | f[4 * i + 3]));
}

// A job's start and one pass of one column with its data.
void PrintOnePass(platform::DeviceFile& card) {
    SendFrame(card, SealedLineFrame(0x20, 912, {}));
    const std::vector<uint8_t> data(64, 0x5A);
    std::size_t done = 0;
    ASSERT_TRUE(card.Write(data.data(), data.size(), &done));
    ASSERT_EQ(done, data.size());
    SendFrame(card, SealedLineFrame(0x11, 832, {0, 0, 0, 0}));
    SendFrame(card, SealedLineFrame(0x11, 833, {1, 0, 0, 0}));
    SendFrame(card, SealedLineFrame(0x20, 833, {0x10, 0, 0, 0}));
    SendFrame(card, SealedLineFrame(0x20, 787, {0, 1, 0x88, 0x13, 0, 0}));
    SendFrame(card, SealedLineFrame(0x11, 835, {7}));
    SendFrame(card, SealedLineFrame(0x20, 787, {1, 1, 100, 0, 0, 0}));
}

// The image commands rebuild the media with the model the stand-in plays
// now: after a switch of models the passes the earlier model printed would
// make every compare of the new model's job fail (until "image clear"). A
// job started on another model begins a new media; the same model read
// again (its files saved by the program) keeps the passes of its jobs.
TEST_F(SimProgramBoardTest, AJobOnAnotherModelBeginsANewMedia) {
    using namespace std::chrono_literals;
    home.Choose("KM1024i_8C.ini");
    StartStandIn();
    model->SetColumnBytes(64);
    OpenedDevice card("VornPCIe_00");

    PrintOnePass(card);
    ASSERT_TRUE(model->WaitForPasses(1, 60s));
    // The program saves its model file: the next job reads it again.
    home.Choose("KM1024i_8C.ini");
    PrintOnePass(card);
    ASSERT_TRUE(model->WaitForPasses(2, 60s)) << "the same model keeps its passes";

    home.Choose("KyoceraKJ4A_CMYK.ini");
    PrintOnePass(card);
    ASSERT_TRUE(model->WaitForPasses(1, 60s));
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 1u) << "the earlier model's passes are forgotten";
    EXPECT_EQ(passes[0].index, 0) << "numbered from the new media's start";
}

// The X motor calibration on a stand-in started before the program folder
// existed, which has printed no job since: the counter before and after a
// move of 500 mm (by the model's pulse) gives back the model's pulse.
TEST_F(SimProgramBoardTest, TheXCalibrationOfAFreshStandInFindsTheModelsPulse) {
    StartStandIn();
    home.Choose("KM1024i_8C.ini");
    const CGlobalParam& p = *CGlobalParam::GetInstance();
    const double modelPulse = p.MmPerPulseX;
    const int rasterRes = p.RasterRes;
    ASSERT_GT(modelPulse, 0.0);
    ASSERT_GT(rasterRes, 0);
    const int pulses = static_cast<int>(500.0 / modelPulse);

    OpenedDevice card("VornPCIe_00");
    auto counter = [&card] {
        SendCommand(card, CMD_READ_MOTOR_COUNTER, -1);
        const std::optional<boardsim::SimFrame> reply = AwaitMessage(card, 838);
        EXPECT_TRUE(reply.has_value());
        if (!reply) return 0.0;
        const auto& b = *reply;
        return static_cast<double>(static_cast<uint32_t>(b[6] | b[7] << 8 | b[8] << 16 | b[9] << 24));
    };
    const double before = counter();
    SendCommand(card, CMD_MOVE_RIGHT_BY, pulses);
    ASSERT_TRUE(AwaitMessage(card, 789).has_value()) << "the move ends";
    const double after = counter();
    // The calibration's own sum: 25.4 / (RasterRes x 4) mm a count.
    const double counted = 25.4 / (rasterRes * 4.0) * std::fabs(after - before);
    EXPECT_NEAR(counted / 500.0 * modelPulse, modelPulse, 1e-7);
}

}  // namespace
