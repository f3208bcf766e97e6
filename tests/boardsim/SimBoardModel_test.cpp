// The stand-in's board model seen through the driver calls: how it holds,
// splits and reports passes, how its moves end, and its executable's
// control commands.

#include "boardsim/SimBoardModel.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/SimModelCommands.h"
#include "boardsim/SimLineFrame.h"
#include "boardsim/SimTestSupport.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"
#include "TestPaths.h"

using namespace boardsim;

namespace {

std::vector<uint8_t> W32(uint8_t first, int32_t v) {
    return {first, static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
}

class SimBoardModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardSimOptions o;
        o.deviceFolder = folder.Path();
        board = std::make_unique<BoardSim>(o);
        model = SimBoardModel::Install(*board);
        ASSERT_TRUE(board->Start());
        ASSERT_TRUE(file.Open("VornPCIe_00"));
    }
    void TearDown() override {
        board->Stop();
        model.reset();
    }

    void Send(const SimFrame& f) {
        for (int i = 0; i < 4; ++i) {
            const uint32_t word = uint32_t{f[4 * i]} << 24 | uint32_t{f[4 * i + 1]} << 16 |
                                  uint32_t{f[4 * i + 2]} << 8 | f[4 * i + 3];
            ASSERT_TRUE(WriteReg(file, 0x00, word));
        }
    }
    void SendData(const std::vector<uint8_t>& data) {
        std::size_t done = 0;
        ASSERT_TRUE(file.Write(data.data(), data.size(), &done));
        ASSERT_EQ(done, data.size());
    }
    // The number of the next message within the time, or none.
    std::optional<int> NextMessage(int timeoutMs = 1000) {
        const auto end = std::chrono::steady_clock::now() + stelmar_test::WaitBound(std::chrono::milliseconds(timeoutMs));
        do {
            if (Reg(file, 0x30) >= 4) {
                uint32_t words[4];
                for (uint32_t& w : words) w = Reg(file, 0x04);
                return static_cast<int>((words[0] >> 8 | (words[0] & 0xFF) << 8) & 0x7FF);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
    // The line commands of a pass of the given columns.
    void SendPass(int columns) {
        Send(SealedLineFrame(0x11, 832, {0, 0, 0, 0}));
        Send(SealedLineFrame(0x11, 833, {static_cast<uint8_t>(columns), 0, 0, 0}));
        Send(SealedLineFrame(0x20, 833, {0x10, 0, 0, 0}));
        Send(SealedLineFrame(0x20, 787, {0, 1, 0x88, 0x13, 0, 0}));
        Send(SealedLineFrame(0x11, 835, {7}));
        Send(SealedLineFrame(0x20, 787, {1, 1, 100, 0, 0, 0}));
    }

    TempDeviceFolder folder;
    std::unique_ptr<BoardSim> board;
    std::shared_ptr<SimBoardModel> model;
    platform::DeviceFile file;
};

TEST_F(SimBoardModelTest, APausedBoardHoldsItsPassesUntilItContinues) {
    Send(SealedLineFrame(0x20, 918, {}));
    EXPECT_EQ(NextMessage(), 919);
    SendData(std::vector<uint8_t>(64, 1));
    SendPass(1);
    EXPECT_EQ(NextMessage(100), std::nullopt);
    EXPECT_EQ(model->PassCount(), 0u);
    Send(SealedLineFrame(0x20, 920, {}));
    EXPECT_EQ(NextMessage(), 921);
    EXPECT_EQ(NextMessage(), 917);
    ASSERT_EQ(model->PassCount(), 1u);
    const SimPass pass = model->Passes()[0];
    EXPECT_EQ(pass.travel, 5000);
    EXPECT_EQ(pass.feed, 100);
    EXPECT_EQ(pass.passCode, 7);
    EXPECT_EQ(pass.lineLength, 16);
}

// The answer to the continue comes before the pass it lets print is done,
// however soon the pass ends: the board makes the answer first. A pass that
// takes no time at all ends on the scheduler's thread while the command's
// thread may still be sending the answer.
TEST_F(SimBoardModelTest, TheContinuesAnswerComesBeforeThePassItLetsPrint) {
    SimModelTiming timing;
    timing.pass = std::chrono::milliseconds(0);
    model->SetTiming(timing);
    for (int round = 0; round < 200; ++round) {
        Send(SealedLineFrame(0x20, 918, {}));
        ASSERT_EQ(NextMessage(), 919) << "round " << round;
        SendData(std::vector<uint8_t>(64, 1));
        SendPass(1);
        Send(SealedLineFrame(0x20, 920, {}));
        ASSERT_EQ(NextMessage(), 921) << "round " << round;
        ASSERT_EQ(NextMessage(), 917) << "round " << round;
    }
}

// A job's set-up gives each axis its hand, print and fast speeds; the
// carriage's print speed goes with the passes printed after it (the media
// rebuild takes the heads' calibration of that speed), the feed axis's not.
TEST_F(SimBoardModelTest, PassesCarryTheCarriagesPrintSpeedOfTheJobsSetUp) {
    SendData(std::vector<uint8_t>(64, 1));
    SendPass(1);
    EXPECT_EQ(NextMessage(), 917);
    Send(SealedLineFrame(0x20, 775, {0, 3, 6, 9}));
    Send(SealedLineFrame(0x20, 775, {1, 2, 5, 8}));
    SendData(std::vector<uint8_t>(64, 1));
    SendPass(1);
    EXPECT_EQ(NextMessage(), 917);
    const std::vector<SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].carriageSpeed, 0);
    EXPECT_EQ(passes[1].carriageSpeed, 6);
}

TEST_F(SimBoardModelTest, AHeldPassWaitsWithItsDataUntilReleased) {
    model->SetColumnBytes(64);
    model->HoldPassesAfter(1);
    SendData(std::vector<uint8_t>(128, 1));
    SendPass(1);
    SendPass(1);
    Send(SealedLineFrame(0x20, 914, {}));
    EXPECT_EQ(NextMessage(10000), 917);
    EXPECT_EQ(NextMessage(100), std::nullopt) << "the second pass and the job's end wait";
    EXPECT_EQ(model->PassCount(), 1u);
    EXPECT_EQ(model->PassesWaiting(), 1u);
    model->ReleasePasses();
    EXPECT_EQ(NextMessage(10000), 917);
    EXPECT_EQ(NextMessage(10000), 915);
    EXPECT_EQ(model->PassCount(), 2u);
    EXPECT_EQ(model->PassesWaiting(), 0u);
    EXPECT_EQ(model->ShortPassCount(), 0u);
}

// A test that falls silent between two passes loses no pass's report: the
// pass printing ends and its report is out before the board is settled,
// and the passes after it wait until released. A pass whose end is held is
// not waited for past the time given, and then nothing is held.
TEST_F(SimBoardModelTest, SettlingBetweenPassesEndsThePassPrintingAndHoldsTheNext) {
    model->SetColumnBytes(64);
    model->HoldPassEndAfter(0);
    SendData(std::vector<uint8_t>(192, 1));
    SendPass(1);
    ASSERT_TRUE(stelmar_test::WaitUntil([&] { return model->PassEndHeld(); }));
    EXPECT_FALSE(model->SettleBetweenPasses(std::chrono::milliseconds(50))) << "the pass's end is held";
    SendPass(1);
    ASSERT_TRUE(stelmar_test::WaitUntil([&] { return model->PassesWaiting() == 1; })) << "the next pass came";

    std::atomic<bool> settled{false};
    std::thread silence([&] {
        settled = model->SettleBetweenPasses(std::chrono::seconds(60));
        if (settled) board->SetSilent(true);
    });
    // The pass printing ends only once the next is held.
    EXPECT_TRUE(stelmar_test::WaitUntil([&] { return model->HoldingPasses(); }));
    model->ReleasePassEnd();
    silence.join();
    ASSERT_TRUE(settled);
    EXPECT_EQ(NextMessage(), 917) << "the report of the pass that was printing went out before the silence";
    EXPECT_EQ(model->PassCount(), 1u);
    board->SetSilent(false);
    EXPECT_EQ(NextMessage(100), std::nullopt) << "the next pass waits";
    EXPECT_EQ(model->PassesWaiting(), 1u);
    model->ReleasePasses();
    EXPECT_EQ(NextMessage(10000), 917);

    // Settled with no pass printing, the next pass waits as well.
    ASSERT_TRUE(model->SettleBetweenPasses(std::chrono::milliseconds(50)));
    SendPass(1);
    EXPECT_EQ(NextMessage(100), std::nullopt);
    model->ReleasePasses();
    EXPECT_EQ(NextMessage(10000), 917);
    EXPECT_EQ(model->PassCount(), 3u);
    EXPECT_EQ(model->ShortPassCount(), 0u);
}

TEST_F(SimBoardModelTest, ColumnBytesSplitBandsSentAheadOfTheirPasses) {
    model->SetColumnBytes(64);
    SendData(std::vector<uint8_t>(128, 'A'));
    SendData(std::vector<uint8_t>(192, 'B'));
    SendPass(2);
    EXPECT_EQ(NextMessage(), 917);
    SendPass(3);
    EXPECT_EQ(NextMessage(), 917);
    const std::vector<SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].data[0].Bytes(), std::vector<uint8_t>(128, 'A'));
    EXPECT_EQ(passes[1].data[0].Bytes(), std::vector<uint8_t>(192, 'B'));
    EXPECT_EQ(passes[1].index, 1);
}

// Data sent far ahead of its passes (more than the stand-in holds of data
// waiting for its pass) still counts byte for byte: the oldest bytes' content
// goes, so the pass that takes them keeps no data, but every pass takes its
// own columns and prints at once, the last one too.
TEST_F(SimBoardModelTest, DataPastWhatWaitingDataMayHoldStillCountsForItsPasses) {
    // A board's 256 MiB in 16 MiB pieces, scaled down 64 times with the
    // columns, so that a loaded machine under ThreadSanitizer copies what
    // the passes take within the driver's reply time.
    model->SetWaitingDataBudget(4u << 20, 256u << 10);
    constexpr std::size_t kColumn = 32u << 10;
    model->SetColumnBytes(kColumn);
    // Written as the driver writes, at most a pipe's worth at a time.
    for (int i = 0; i < 10; ++i) SendData(std::vector<uint8_t>(10 * kColumn, 'A'));
    for (int i = 0; i < 5; ++i) SendData(std::vector<uint8_t>(10 * kColumn, 'B'));
    SendPass(100);
    EXPECT_EQ(NextMessage(10000), 917);
    SendPass(50);
    EXPECT_EQ(NextMessage(10000), 917) << "the last pass finds its data";
    EXPECT_EQ(model->ShortPassCount(), 0u);
    const std::vector<SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].data[0].Size(), 100 * kColumn);
    EXPECT_FALSE(passes[0].data[0].Kept()) << "its first bytes were let go";
    EXPECT_EQ(passes[1].data[0].Size(), 50 * kColumn);
    EXPECT_TRUE(passes[1].data[0].Bytes() == std::vector<uint8_t>(50 * kColumn, 'B'));
}

TEST_F(SimBoardModelTest, APassWhoseDataStopsShortPrintsWithWhatCameOnceItStalls) {
    SimModelTiming timing;
    timing.stalledPass = std::chrono::milliseconds(1000);
    model->SetTiming(timing);
    model->SetColumnBytes(64);
    SendData(std::vector<uint8_t>(100, 'A'));  // 28 bytes short of two columns
    SendPass(2);
    EXPECT_EQ(NextMessage(100), std::nullopt) << "the pass waits for its data a while";
    SendData(std::vector<uint8_t>(20, 'B'));  // still 8 short: the wait starts over
    EXPECT_EQ(NextMessage(300), std::nullopt);
    EXPECT_EQ(NextMessage(3000), 917);
    ASSERT_EQ(model->PassCount(), 1u);
    EXPECT_EQ(model->ShortPassCount(), 1u);
    std::vector<uint8_t> expected(100, 'A');
    expected.insert(expected.end(), 20, 'B');
    EXPECT_EQ(model->Passes()[0].data[0].Bytes(), expected);
    // A whole pass after it is not short.
    SendData(std::vector<uint8_t>(64, 'C'));
    SendPass(1);
    EXPECT_EQ(NextMessage(), 917);
    EXPECT_EQ(model->ShortPassCount(), 1u);
    EXPECT_EQ(model->Passes()[1].data[0].Bytes(), std::vector<uint8_t>(64, 'C'));
}

// What a print's guard reads once the program has sent all it will: a pass
// with its commands and not all its columns' data would wait for ever; one
// held, or whose data is all there, does not wait for data.
TEST_F(SimBoardModelTest, APassShortOfItsDataIsSeenWaitingForItUntilItComes) {
    model->SetColumnBytes(64);
    EXPECT_FALSE(model->PassWaitsForData()) << "no pass";
    SendData(std::vector<uint8_t>(100, 'A'));
    EXPECT_FALSE(model->PassWaitsForData()) << "data without a pass";
    SendPass(2);
    EXPECT_TRUE(model->PassWaitsForData()) << "28 bytes short of two columns";
    SendData(std::vector<uint8_t>(28, 'B'));
    EXPECT_EQ(NextMessage(), 917);
    EXPECT_FALSE(model->PassWaitsForData());
    model->HoldPassesAfter(1);
    SendData(std::vector<uint8_t>(64, 'C'));
    SendPass(1);
    EXPECT_FALSE(model->PassWaitsForData()) << "held with its data";
    model->ReleasePasses();
    EXPECT_EQ(NextMessage(10000), 917);
    EXPECT_EQ(model->ShortPassCount(), 0u);
}

TEST_F(SimBoardModelTest, APipeResetDropsDataWaitingForItsPass) {
    model->SetColumnBytes(64);
    SendData(std::vector<uint8_t>(128, 'A'));
    ASSERT_TRUE(WriteReg(file, 0x08, 0x18));
    SendPass(2);
    EXPECT_EQ(NextMessage(100), std::nullopt) << "its data is gone";
    SendData(std::vector<uint8_t>(128, 'C'));
    EXPECT_EQ(NextMessage(), 917);
    EXPECT_EQ(model->Passes()[0].data[0].Bytes(), std::vector<uint8_t>(128, 'C'));
}

TEST_F(SimBoardModelTest, TheJobEndIsAnsweredAfterTheLastPass) {
    model->SetColumnBytes(64);
    SendPass(1);
    Send(SealedLineFrame(0x20, 914, {}));
    EXPECT_EQ(NextMessage(100), std::nullopt);
    SendData(std::vector<uint8_t>(64, 1));
    EXPECT_EQ(NextMessage(), 917);
    EXPECT_EQ(NextMessage(), 915);
    EXPECT_EQ(model->PrintState(), SimPrintState::Idle);
}

TEST_F(SimBoardModelTest, AMoveEndsAfterLaterAnswers) {
    // A move long enough that the query surely comes while it runs, however
    // loaded the machine.
    SimModelTiming timing;
    timing.move = std::chrono::milliseconds(1500);
    model->SetTiming(timing);
    Send(SealedLineFrame(0x20, 788, W32(1, 4321)));
    Send(SealedLineFrame(0x20, 768, {1}));
    EXPECT_EQ(NextMessage(), 769) << "the query is answered while the axis moves";
    EXPECT_EQ(NextMessage(5000), 789);
    EXPECT_EQ(model->AxisPosition(1), 4321);
    Send(SealedLineFrame(0x20, 784, {1}));
    EXPECT_EQ(NextMessage(5000), 785);
    EXPECT_EQ(model->AxisPosition(1), 0);
}

TEST_F(SimBoardModelTest, EachUnitAnswersItsReset) {
    for (uint8_t unit : {0x20, 0x11, 0x30}) {
        Send(SealedLineFrame(unit, 256, {}));
        ASSERT_GE(Reg(file, 0x30), 4u);
        const uint32_t word0 = Reg(file, 0x04);
        const uint32_t word1 = Reg(file, 0x04);
        Reg(file, 0x04);
        Reg(file, 0x04);
        EXPECT_EQ(word0 & 0xFFFF, 0x0101u);
        EXPECT_EQ(word1 >> 24, unit) << "byte 4 names the unit";
    }
}

TEST(SimBoardModelExecutableTest, TheControlChannelPressesTheBoardsKeys) {
    TempDeviceFolder folder;
    const std::string sim = stelmar_test::BinDir() + "/vornboard-sim";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(sim.c_str(), sim.c_str(), "--device-dir", folder.Path().c_str(), "--column-bytes",
              "64", nullptr);
        _exit(127);
    }
    EXPECT_TRUE(stelmar_test::WaitUntil(
        [&] { return SimControlChannel::Send(folder.Path(), "passes") == "OK passes=0"; }));
    EXPECT_EQ(SimControlChannel::Send(folder.Path(), "key pause"), "OK");
    platform::DeviceFile file;
    ASSERT_TRUE(file.Open("VornPCIe_00"));
    ASSERT_EQ(Reg(file, 0x30), 4u);
    EXPECT_EQ(Reg(file, 0x04), 0x55000611u);
    EXPECT_EQ(Reg(file, 0x04) >> 16, 0x2002u) << "from the main controller, key 2";
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

namespace {

// The X travel the board reports can be set from the control channel, for a
// wide machine whose patterns the default travel would not hold.
TEST_F(SimBoardModelTest, TheControlChannelSetsTheTravelAnAxisReports) {
    SimControlChannel control(*board);
    AddBoardModelCommands(control, model);
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case refused[] = {{"travel 5 1000", "ERR"},  {"travel 0 -1", "ERR"},
                            {"travel 0", "ERR"},       {"travel x 1000", "ERR"}};
    for (const Case& c : refused) EXPECT_EQ(control.Execute(c.line).rfind(c.reply, 0), 0u) << c.line;
    EXPECT_EQ(control.Execute("travel 0 250000"), "OK");
    // Travel query of axis 0 (773): message 774 with the axis and its travel.
    Send(SealedLineFrame(0x20, 773, {0}));
    std::optional<int> number;
    uint32_t words[4] = {};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end && !number) {
        if (Reg(file, 0x30) >= 4) {
            for (uint32_t& w : words) w = Reg(file, 0x04);
            number = static_cast<int>((words[0] >> 8 | (words[0] & 0xFF) << 8) & 0x7FF);
        }
    }
    ASSERT_EQ(number, 774);
    // Bytes 4.. of the message: axis 0, then 250000 = 0x0003D090 little-endian.
    uint8_t bytes[16];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<uint8_t>(words[i] >> (24 - 8 * k));
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 0x90);
    EXPECT_EQ(bytes[7], 0xD0);
    EXPECT_EQ(bytes[8], 0x03);
    EXPECT_EQ(bytes[9], 0x00);
}

// The data kept for the image commands is bounded from the control channel:
// past the bound the oldest passes lose theirs, the latest keeps its own.
TEST_F(SimBoardModelTest, TheControlChannelBoundsTheDataKeptOfPrintedPasses) {
    SimControlChannel control(*board);
    AddBoardModelCommands(control, model);
    for (const char* line : {"kept-data", "kept-data 0", "kept-data lots"})
        EXPECT_EQ(control.Execute(line).rfind("ERR", 0), 0u) << line;
    EXPECT_EQ(control.Execute("kept-data 200"), "OK");
    model->SetColumnBytes(64);
    SendData(std::vector<uint8_t>(128, 'A'));
    SendData(std::vector<uint8_t>(128, 'B'));
    SendPass(2);
    EXPECT_EQ(NextMessage(), 917);
    SendPass(2);
    EXPECT_EQ(NextMessage(), 917);
    const std::vector<SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_FALSE(passes[0].data[0].Kept());
    EXPECT_EQ(passes[1].data[0].Bytes(), std::vector<uint8_t>(128, 'B'));
}

}  // namespace

namespace {

// A board of two output cards, as the program drives it at the start of a
// job (head type with its multi-bit flag, word mode) and for each pass (the
// fire unit's line commands on both cards, the main controller's on card 0).
class TwoCardBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardSimOptions o;
        o.deviceFolder = folder.Path();
        o.deviceNumbers = {0, 1};
        board = std::make_unique<BoardSim>(o);
        model = SimBoardModel::Install(*board);
        ASSERT_TRUE(board->Start());
        ASSERT_TRUE(cards[0].Open("VornPCIe_00"));
        ASSERT_TRUE(cards[1].Open("VornPCIe_01"));
    }
    void TearDown() override {
        board->Stop();
        model.reset();
    }
    void Send(int card, const SimFrame& f) {
        for (int i = 0; i < 4; ++i) {
            const uint32_t word = uint32_t{f[4 * i]} << 24 | uint32_t{f[4 * i + 1]} << 16 |
                                  uint32_t{f[4 * i + 2]} << 8 | f[4 * i + 3];
            ASSERT_TRUE(WriteReg(cards[card], 0x00, word));
        }
    }
    void SendData(int card, std::size_t bytes, uint8_t value) {
        const std::vector<uint8_t> data(bytes, value);
        std::size_t done = 0;
        ASSERT_TRUE(cards[card].Write(data.data(), data.size(), &done));
        ASSERT_EQ(done, data.size());
    }
    // The job's start: head type 1 (| 0x10 for multi-bit dots), word mode
    // 3 for 64-bit words, else 1, on card 0.
    void StartJob(bool multiBit, bool words64) {
        ASSERT_TRUE(WriteReg(cards[0], 0x40, 1u | (multiBit ? 0x10u : 0u)));
        ASSERT_TRUE(WriteReg(cards[0], 0xA0, words64 ? 3u : 1u));
        Send(0, SealedLineFrame(0x20, 912, {}));
    }
    void SendPass(int columns) {
        for (int card : {0, 1}) Send(card, SealedLineFrame(0x11, 832, {0, 0, 0, 0}));
        for (int card : {0, 1}) Send(card, SealedLineFrame(0x11, 833, {static_cast<uint8_t>(columns), 0, 0, 0}));
        Send(0, SealedLineFrame(0x20, 833, {0x10, 0, 0, 0}));
        Send(0, SealedLineFrame(0x20, 787, {0, 1, 0x88, 0x13, 0, 0}));
        for (int card : {0, 1}) Send(card, SealedLineFrame(0x11, 835, {7}));
        Send(0, SealedLineFrame(0x20, 787, {1, 1, 100, 0, 0, 0}));
    }

    TempDeviceFolder folder;
    std::unique_ptr<BoardSim> board;
    std::shared_ptr<SimBoardModel> model;
    platform::DeviceFile cards[2];
};

// At 64 bits card 0 drives every head and the second card gets no data:
// each pass prints from card 0's data alone, whole, at either dot depth; a
// two-bit pixel column carries two words per slot.
TEST_F(TwoCardBoardTest, At64BitsThePassesTakeCardZerosDataAlone) {
    model->SetColumnBytes(64);
    for (const bool multiBit : {false, true}) {
        SCOPED_TRACE(multiBit ? "two-bit" : "one-bit");
        model->ClearPasses();
        StartJob(multiBit, true);
        const std::size_t column = multiBit ? 128 : 64;
        SendData(0, 2 * column, 'A');
        SendData(0, 3 * column, 'B');
        SendPass(2);
        SendPass(3);
        ASSERT_TRUE(model->WaitForPasses(2, std::chrono::seconds(5)));
        const std::vector<SimPass> passes = model->Passes();
        EXPECT_EQ(passes[0].data[0].Bytes(), std::vector<uint8_t>(2 * column, 'A'));
        EXPECT_EQ(passes[1].data[0].Bytes(), std::vector<uint8_t>(3 * column, 'B'));
        EXPECT_EQ(passes[1].data[1].Size(), 0u);
        EXPECT_EQ(model->ShortPassCount(), 0u);
    }
}

// At 32 bits each card carries its own words of every column: a pass waits
// for both cards' columns and splits each card's data by them.
TEST_F(TwoCardBoardTest, At32BitsEachCardGivesThePassItsColumns) {
    model->SetColumnBytes(32);
    StartJob(true, false);
    SendData(0, 64 * 3, 'A');
    SendData(1, 64 * 2, 'C');
    SendPass(2);
    SendPass(1);
    ASSERT_TRUE(model->WaitForPasses(1, std::chrono::seconds(5)));
    EXPECT_EQ(model->PassCount(), 1u) << "the second pass waits for card 1's data";
    SendData(1, 64, 'D');
    ASSERT_TRUE(model->WaitForPasses(2, std::chrono::seconds(5)));
    const std::vector<SimPass> passes = model->Passes();
    EXPECT_EQ(passes[0].data[0].Bytes(), std::vector<uint8_t>(128, 'A'));
    EXPECT_EQ(passes[0].data[1].Bytes(), std::vector<uint8_t>(128, 'C'));
    EXPECT_EQ(passes[1].data[0].Bytes(), std::vector<uint8_t>(64, 'A'));
    EXPECT_EQ(passes[1].data[1].Bytes(), std::vector<uint8_t>(64, 'D'));
}

// The machine the stand-in plays is read again when a job starts: a stand-in
// started before the program set up its folder learns the column then. A
// count set by hand stays.
TEST_F(TwoCardBoardTest, AJobsStartReadsTheMachine) {
    std::atomic<int> reads{0};
    model->SetMachineSource([&reads]() -> std::optional<SimMachine> {
        ++reads;
        SimMachine m;
        m.columnBytes = 48;
        m.passTimeout = std::chrono::milliseconds(120000);
        return m;
    });
    EXPECT_EQ(model->ColumnBytes(), 0u);
    EXPECT_EQ(model->StalledPassLimit(), std::chrono::milliseconds(150000))
        << "a board waits for a pass's data as long as the program may send it";
    StartJob(false, false);
    ASSERT_TRUE(board->WaitForFrames(0, 1, std::chrono::seconds(2)));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(model->ColumnBytes(), 48u);
    EXPECT_EQ(model->StalledPassLimit(), std::chrono::milliseconds(120000));
    model->SetColumnBytes(16);
    StartJob(false, false);
    ASSERT_TRUE(board->WaitForFrames(0, 2, std::chrono::seconds(2)));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(model->ColumnBytes(), 16u);
}

// The carriage motor counter (837 -> 838) counts the carriage encoder: with
// 1.2 counts a pulse, 1000 pulses of X are 1200 counts; a Y move counts none.
// The X calibration reads it from the firing unit (0x11) before and after a
// move, and a read first learns the machine: a stand-in that has seen no job
// since it started counts with the model's ratio all the same.
TEST_F(TwoCardBoardTest, TheMotorCounterCountsTheCarriageEncoder) {
    std::atomic<int> reads{0};
    model->SetMachineSource([&reads]() -> std::optional<SimMachine> {
        ++reads;
        SimMachine m;
        m.encoderCountsPerPulse = 1.2;
        return m;
    });
    // The counter's reply (from the unit asked, with its value in bytes 6-9).
    auto readCounter = [this]() -> std::optional<std::pair<int, uint32_t>> {
        Send(0, SealedLineFrame(0x11, 837, {}));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            if (Reg(cards[0], 0x30) < 4) continue;
            uint8_t bytes[16];
            for (int i = 0; i < 4; ++i) {
                const uint32_t w = Reg(cards[0], 0x04);
                for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<uint8_t>(w >> (24 - 8 * k));
            }
            if (((bytes[2] | bytes[3] << 8) & 0xFFF) == 838)
                return std::pair{int{bytes[4]},
                                 static_cast<uint32_t>(bytes[6] | bytes[7] << 8 | bytes[8] << 16 |
                                                       bytes[9] << 24)};
        }
        return std::nullopt;
    };
    const auto before = readCounter();
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->first, 0x11) << "the unit asked answers";
    EXPECT_EQ(reads, 1) << "the read learnt the machine";
    Send(0, SealedLineFrame(0x20, 787, {0, 1, 0xE8, 0x03, 0, 0}));  // X by 1000
    Send(0, SealedLineFrame(0x20, 787, {1, 1, 0xE8, 0x03, 0, 0}));  // Y by 1000
    const auto after = readCounter();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->second - before->second, 1200u);
}

}  // namespace

namespace {

// The machine played is switched to a flatbed (a model switch of the
// program): its table stands within its travel, whatever the machine before
// fed on Y, and a position query finds it there; a switch to a machine that
// feeds without end leaves the axis free again.
TEST_F(SimBoardModelTest, AFlatbedsTableStandsWithinItsTravelAfterASwitch) {
    SimMachine feeder;
    feeder.mmPerPulseY = 0.0025;
    model->ApplyMachine(feeder);
    Send(SealedLineFrame(0x20, 788, W32(1, 4000000)));  // 10 m of media fed
    ASSERT_EQ(NextMessage(5000), 789);
    ASSERT_EQ(model->AxisPosition(1), 4000000);

    SimMachine flatbed = feeder;
    flatbed.tableTravel = 800000;  // 2000 mm
    model->ApplyMachine(flatbed);
    EXPECT_EQ(model->AxisPosition(1), 800000) << "at the end of the table";
    model->ApplyMachine(flatbed);  // a job start reads the machine again
    EXPECT_EQ(model->AxisPosition(1), 800000);
    Send(SealedLineFrame(0x20, 788, W32(1, 400000)));
    ASSERT_EQ(NextMessage(5000), 789);
    model->ApplyMachine(flatbed);
    EXPECT_EQ(model->AxisPosition(1), 400000) << "a table within its travel stays where it is";

    model->ApplyMachine(feeder);
    Send(SealedLineFrame(0x20, 788, W32(1, 4000000)));
    ASSERT_EQ(NextMessage(5000), 789);
    EXPECT_EQ(model->AxisPosition(1), 4000000);
}

// A held jog key moves the carriage at the hand speed of the X speed table
// (the entry the last speed set-up named) until its stop, and no further
// than home or the end of the travel: from the far end a jog towards home
// brings it home and holds it there; a position query while it runs finds
// it on its way. A speed set-up naming another entry changes the jog's
// speed: with the machine's own entry at 0 mm/s the carriage would not move.
TEST_F(SimBoardModelTest, AJogRunsAtTheHandSpeedAndStopsAtTheEndsOfTheTravel) {
    SimMachine machine;
    machine.mmPerPulseX = 0.01;
    model->ApplyMachine(machine);
    model->SetSpeed(false, 6, 0);
    model->SetSpeed(false, 3, 8000);  // 800000 pulses a second
    Send(SealedLineFrame(0x20, 775, {0, 3, 4, 10}));  // hand 3, print 4, fast 10
    Send(SealedLineFrame(0x20, 788, W32(0, 320000)));  // to the far end
    ASSERT_EQ(NextMessage(5000), 789);
    ASSERT_EQ(model->AxisPosition(0), 320000);

    const auto reaches = [this](int32_t position) {
        const auto end = std::chrono::steady_clock::now() + stelmar_test::WaitBound(std::chrono::seconds(20));
        while (std::chrono::steady_clock::now() < end) {
            if (model->AxisPosition(0) == position) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    Send(SealedLineFrame(0x20, 786, {0, 0}));  // X towards home
    ASSERT_TRUE(reaches(0)) << "at " << model->AxisPosition(0);
    Send(SealedLineFrame(0x20, 786, {0, 0x80}));  // stop
    EXPECT_EQ(model->AxisPosition(0), 0) << "held at home";

    Send(SealedLineFrame(0x20, 786, {0, 1}));  // X towards the end of the travel
    ASSERT_TRUE(reaches(320000)) << "at " << model->AxisPosition(0);
    Send(SealedLineFrame(0x20, 786, {0, 0x80}));
    EXPECT_EQ(model->AxisPosition(0), 320000) << "held at the end of the travel";

    // Slower, so that the query comes while the jog runs.
    model->SetSpeed(false, 3, 1);  // 100 pulses a second
    Send(SealedLineFrame(0x20, 786, {0, 0}));
    const auto end = std::chrono::steady_clock::now() + stelmar_test::WaitBound(std::chrono::seconds(20));
    while (model->AxisPosition(0) == 320000 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Send(SealedLineFrame(0x20, 786, {0, 0x80}));
    const int32_t stopped = model->AxisPosition(0);
    EXPECT_LT(stopped, 320000) << "on its way home";
    EXPECT_GT(stopped, 0);
    Send(SealedLineFrame(0x20, 768, {0}));
    EXPECT_EQ(NextMessage(), 769);
    EXPECT_EQ(model->AxisPosition(0), stopped) << "the stop holds it where it got";
}

}  // namespace
