// The board stand-in seen through the driver calls the program makes: device
// objects, transfer units, registers, FIFOs, data pipe, trace and failure
// modes.

#include "boardsim/BoardSim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "boardsim/SimTestSupport.h"
#include "platform/DriverSocket.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"

using namespace boardsim;
namespace drv = platform::driver;
using stelmar_test::WaitUntil;

namespace {

// Bytes of a frame, 0x55 20 84 13 F0 05 and zeros, whose CRC-8/MAXIM is 0x4B.
SimFrame SampleFrame(bool withCrc) {
    // Without the CRC, byte 15 stays 0: sent as a command that makes a bad frame, queued as a
    // message it leaves the CRC for the board to fill in.
    SimFrame f{0x55, 0x20, 0x84, 0x13, 0xF0, 0x05};
    if (withCrc) f[15] = 0x4B;
    return f;
}

// Sends a frame the way the program does, as four words to the command FIFO at 0x00. A failed
// ASSERT leaves this helper but not the test that called it.
void WriteFrameWords(platform::DeviceFile& file, const SimFrame& f) {
    for (int i = 0; i < 4; ++i) {
        // Byte 0 goes to the top of the word, so 55 20 84 13 becomes 0x55208413. Each byte is
        // widened before its shift, as a byte promoted to int could overflow when moved up by 24.
        const uint32_t word = uint32_t{f[4 * i]} << 24 | uint32_t{f[4 * i + 1]} << 16 |
                              uint32_t{f[4 * i + 2]} << 8 | f[4 * i + 3];
        ASSERT_TRUE(WriteReg(file, 0x00, word));
    }
}

// Takes the depth at 0x30 once and pops that many words from 0x04. The depth counts words, four to
// a message, and a message that arrives during the loop stays for the next call.
std::vector<uint32_t> ReadMessageWords(platform::DeviceFile& file) {
    std::vector<uint32_t> words;
    const uint32_t depth = Reg(file, 0x30);
    for (uint32_t i = 0; i < depth; ++i) words.push_back(Reg(file, 0x04));
    return words;
}

// Gives an empty string when the file cannot be opened, so a missing trace shows up as text not
// found.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts what passes through the board. The counters are atomic so that a test can read them while
// the board calls in from another thread.
class CountingInterpreter : public SimFrameInterpreter {
public:
    void OnCommandFrame(BoardSim&, int, const SimFrame&) override { ++frames; }
    void OnPrintData(BoardSim&, int, const uint8_t*, std::size_t size) override { printed += size; }
    std::atomic<int> frames{0};
    std::atomic<uint64_t> printed{0};
};

// The folder belongs to the fixture and the board to the test body, so the board is destroyed
// before the folder that holds its device objects.
class BoardSimTest : public ::testing::Test {
protected:
    BoardSimOptions Options() {
        BoardSimOptions o;
        o.deviceFolder = folder.Path();
        return o;
    }
    // Takes the options by value, so the caller's copy stays usable after the move. The start is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<BoardSim> Start(BoardSimOptions o) {
        auto board = std::make_unique<BoardSim>(std::move(o));
        EXPECT_TRUE(board->Start());
        return board;
    }

    TempDeviceFolder folder;
};

TEST_F(BoardSimTest, ServesTheConfiguredDeviceObjectsWithGaps) {
    auto o = Options();
    // Card indexes pair with device numbers by position: device 03 reads 2 at register 0x38 and
    // device 07 reads 1.
    o.deviceNumbers = {3, 7};
    o.cardIndex = {2, 1};
    auto board = Start(o);
    EXPECT_FALSE(platform::DeviceFile::Probe("VornPCIe_00"));
    // The name is accepted with the Windows device prefix as well as without it.
    EXPECT_TRUE(platform::DeviceFile::Probe("\\\\.\\VornPCIe_03"));
    EXPECT_TRUE(platform::DeviceFile::Probe("VornPCIe_07"));
    OpenedDevice first("VornPCIe_03");
    OpenedDevice second("VornPCIe_07");
    EXPECT_EQ(Reg(first, 0x38), 2u);
    EXPECT_EQ(Reg(second, 0x38), 1u);
    board->Stop();
    EXPECT_FALSE(platform::DeviceFile::Probe("VornPCIe_03"));
}

TEST_F(BoardSimTest, AnswersBarInformation) {
    auto board = Start(Options());
    OpenedDevice file("VornPCIe_00");
    drv::BarInfo info;
    uint32_t returned = 0;
    ASSERT_TRUE(file.Control(drv::kIoctlGetBarInfo, nullptr, 0, &info, sizeof info, &returned));
    EXPECT_EQ(returned, 40u);
    EXPECT_NE(info.address[0], 0u);
    EXPECT_GT(info.length[2], 0u);
    // Too small a buffer is refused, not overrun.
    uint8_t small[8];
    EXPECT_FALSE(file.Control(drv::kIoctlGetBarInfo, nullptr, 0, small, sizeof small));
}

TEST_F(BoardSimTest, TransferUnitsAboveTheMaximumAreRefused) {
    auto board = Start(Options());
    OpenedDevice file("VornPCIe_00");
    const drv::TransferUnits start = GetUnits(file);
    EXPECT_GT(start.writeMax, 0);
    // Each of the three calls has one bad half: a write unit or read unit one above its maximum,
    // or a write unit of 0. The valid half must not be applied either, which the two unit checks
    // below hold.
    EXPECT_FALSE(SetUnits(file, start.writeMax + 1, 128));
    EXPECT_FALSE(SetUnits(file, 128, start.readMax + 1));
    EXPECT_FALSE(SetUnits(file, 0, 128));
    EXPECT_EQ(GetUnits(file).writeUnit, start.writeUnit);
    EXPECT_EQ(GetUnits(file).readUnit, start.readUnit);
    ASSERT_TRUE(SetUnits(file, 128, 128));
    EXPECT_EQ(GetUnits(file).writeUnit, 128);

    std::vector<uint8_t> data(256, 0xAB);
    // Starts at a value no call here returns, so the 0 expected below shows that the refused write
    // set it.
    std::size_t done = 99;
    // With a unit of 128, 200 bytes is not a whole number of units and is refused outright, while
    // 256 is two units and goes through. Reads keep the same rule: 100 fails, 128 passes.
    EXPECT_FALSE(file.Write(data.data(), 200, &done));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(board->Card(0).DataTaken(), 0u);
    EXPECT_TRUE(file.Write(data.data(), 256, &done));
    EXPECT_EQ(done, 256u);
    EXPECT_FALSE(file.Read(data.data(), 100, &done));
    EXPECT_TRUE(file.Read(data.data(), 128, &done));
    EXPECT_EQ(done, 128u);
}

TEST_F(BoardSimTest, RegistersKeepWritesAndReadOnlyOnesIgnoreThem) {
    auto o = Options();
    o.cardIndex = {1};
    auto board = Start(o);
    OpenedDevice file("VornPCIe_00");
    EXPECT_EQ(Reg(file, 0x40), 0u);
    ASSERT_TRUE(WriteReg(file, 0x40, 0x13));
    ASSERT_TRUE(WriteReg(file, 0x5C, 1));
    // The last argument picks the BAR; the same one must be given to read the value back.
    ASSERT_TRUE(WriteReg(file, 0x10, 0xCAFE, 1));
    EXPECT_EQ(Reg(file, 0x40), 0x13u);
    EXPECT_EQ(Reg(file, 0x5C), 1u);
    uint32_t other = 0;
    ASSERT_TRUE(ReadReg(file, 0x10, &other, 1));
    EXPECT_EQ(other, 0xCAFEu);
    // Writes to the read-only registers report success and change nothing: 0x38 still gives the
    // configured index 1, and 0x30 the depth of an empty FIFO.
    ASSERT_TRUE(WriteReg(file, 0x38, 5));
    EXPECT_EQ(Reg(file, 0x38), 1u);
    ASSERT_TRUE(WriteReg(file, 0x30, 9));
    EXPECT_EQ(Reg(file, 0x30), 0u);
    // Misaligned offsets and unknown BARs are refused.
    uint32_t v = 0;
    // Offset 0x41 is not a multiple of 4, and 9 in the call after it is the BAR.
    EXPECT_FALSE(ReadReg(file, 0x41, &v));
    EXPECT_FALSE(WriteReg(file, 0x40, 1, 9));
    // Resetting the card registers clears what was written.
    ASSERT_TRUE(WriteReg(file, 0x08, 7));
    EXPECT_EQ(Reg(file, 0x40), 0u);
    // The log of writes outlives the register reset: its first entry is still the 0x13 written to
    // 0x40 at the start.
    const auto writes = board->Card(0).RegisterWrites();
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[0].offset, 0x40u);
    EXPECT_EQ(writes[0].value, 0x13u);
}

TEST_F(BoardSimTest, CommandFifoAssemblesFramesAndChecksTheirCrc) {
    auto board = Start(Options());
    auto interpreter = std::make_shared<CountingInterpreter>();
    board->SetInterpreter(interpreter);
    OpenedDevice file("VornPCIe_00");

    // The fourth word completes the frame, so it can be checked as soon as the helper returns.
    WriteFrameWords(file, SampleFrame(true));
    auto frames = board->Frames(0);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, SampleFrame(true));
    EXPECT_FALSE(frames[0].crcError);
    EXPECT_EQ(interpreter->frames, 1);
    EXPECT_EQ(Reg(file, 0x30), 0u) << "a good frame needs no report";

    // A bad CRC never reaches the interpreter; the board reports it with a
    // message that fails the CRC check itself.
    WriteFrameWords(file, SampleFrame(false));
    frames = board->Frames(0);
    // The bad frame is still recorded, marked with crcError; it is kept from the interpreter,
    // whose count stays at 1.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[1].crcError);
    EXPECT_EQ(interpreter->frames, 1);
    const auto words = ReadMessageWords(file);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0] >> 24, 0x55u);
    SimFrame report{};
    // Undoes the packing into words: byte 6 is in word 1, shifted down by 24 - 16 = 8.
    for (int i = 0; i < 16; ++i)
        report[i] = static_cast<uint8_t>(words[i / 4] >> (24 - 8 * (i % 4)));
    // The CRC over all 16 bytes, its own byte included, comes to 0 for a sound frame, so a result
    // other than 0 means a wrong CRC.
    EXPECT_NE(BoardCrc8(report.data(), 16), 0);
    EXPECT_EQ(report[2], 0x84);

    // Frames of the older protocols carry no CRC and are not checked.
    SimFrame legacy{0x8C, 0x10, 0x20, 0x30};
    WriteFrameWords(file, legacy);
    frames = board->Frames(0);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[2].crcError);
    // Two of the three recorded frames reached the interpreter: the first and this one.
    EXPECT_EQ(interpreter->frames, 2);
}

TEST_F(BoardSimTest, MessagesLeaveTheFifoAsBigEndianWords) {
    auto board = Start(Options());
    OpenedDevice file("VornPCIe_00");
    EXPECT_EQ(Reg(file, 0x30), 0u);
    // A message may hold words of 0 too, as words[2] does below, so the depth and not the value
    // tells whether anything is there.
    EXPECT_EQ(Reg(file, 0x04), 0u) << "an empty FIFO reads 0";
    board->QueueMessage(0, SampleFrame(false));
    board->QueueMessage(0, SampleFrame(false));
    // Two messages of four words each.
    EXPECT_EQ(Reg(file, 0x30), 8u);
    const auto words = ReadMessageWords(file);
    ASSERT_EQ(words.size(), 8u);
    EXPECT_EQ(words[0], 0x55208413u);
    EXPECT_EQ(words[1], 0xF0050000u);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(words[3], 0x4Bu) << "the board seals its messages";
    EXPECT_EQ(words[7], 0x4Bu);
    EXPECT_EQ(Reg(file, 0x30), 0u);
}

TEST_F(BoardSimTest, DataPipeFillsUpAtItsRateAndResetDropsIt) {
    auto o = Options();
    o.pipeSize = 64 * 1024;
    o.dataRate = 100;  // bytes per second: not a write unit drains during the test
    auto board = Start(o);
    OpenedDevice file("VornPCIe_00");
    ASSERT_TRUE(SetUnits(file, 128, 128));
    // In the status register 0x34, bit 0x2 stands for an empty pipe and bit 0x4 for a full one.
    EXPECT_EQ(Reg(file, 0x34), 0x2u) << "empty, not busy";

    std::vector<uint8_t> data(96 * 1024, 0x5A);
    std::size_t taken = 0;
    // A write that does not fit still succeeds and takes a part: 64 of the 96 KiB here, and
    // nothing at all from the next one. The caller has to go by the count taken, not by the
    // result.
    ASSERT_TRUE(file.Write(data.data(), data.size(), &taken));
    EXPECT_EQ(taken, 64u * 1024) << "only what fits is taken";
    EXPECT_EQ(Reg(file, 0x34) & 0x4, 0x4u) << "busy while full";
    // Register 0x1C holds the bytes still in the pipe. At 100 bytes per second a unit of 128 needs
    // 1.28 s, so the check allows for one unit gone.
    EXPECT_GE(Reg(file, 0x1C), 64u * 1024 - 128);
    ASSERT_TRUE(file.Write(data.data(), 1024, &taken));
    EXPECT_EQ(taken, 0u);

    // 0x18 written to 0x08 empties the pipe and sets its counters to 0; the registers test writes
    // 7 there to clear the card registers.
    ASSERT_TRUE(WriteReg(file, 0x08, 0x18));
    EXPECT_EQ(Reg(file, 0x1C), 0u);
    EXPECT_EQ(Reg(file, 0x20), 0u);
    EXPECT_EQ(Reg(file, 0x24), 0u);
    EXPECT_EQ(Reg(file, 0x34), 0x2u);

    ASSERT_TRUE(file.Write(data.data(), 1024, &taken));
    EXPECT_EQ(taken, 1024u);
    // Register 0x20 counts the bytes received since the reset and 0x24 those passed on, so what is
    // buffered and what is passed on add up to the 1024 received.
    EXPECT_EQ(Reg(file, 0x20), 1024u);
    EXPECT_EQ(Reg(file, 0x1C) + Reg(file, 0x24), 1024u);
}

TEST_F(BoardSimTest, DataPipeDrainsIntoTheBoard) {
    auto o = Options();
    o.dataRate = 20'000'000;
    auto board = Start(o);
    auto interpreter = std::make_shared<CountingInterpreter>();
    board->SetInterpreter(interpreter);
    OpenedDevice file("VornPCIe_00");
    ASSERT_TRUE(SetUnits(file, 128, 128));
    std::vector<uint8_t> data(128 * 1024, 1);
    std::size_t taken = 0;
    ASSERT_TRUE(file.Write(data.data(), data.size(), &taken));
    EXPECT_EQ(taken, data.size());
    // 128 KiB at 20 MB/s takes about 7 ms.
    EXPECT_TRUE(WaitUntil([&] { return Reg(file, 0x1C) == 0; })) << Reg(file, 0x1C);
    // The interpreter must have been given the last byte by the time the fill level reads 0, as
    // nothing waits between the two checks.
    EXPECT_EQ(interpreter->printed, data.size());
    EXPECT_EQ(Reg(file, 0x24), data.size());

    // A rate of 0 means no limit: the 4 MiB are taken in a single write and are through to the
    // interpreter when it returns, so no wait follows.
    board->SetDataRate(0);
    std::vector<uint8_t> big(4 << 20, 2);
    ASSERT_TRUE(file.Write(big.data(), big.size(), &taken));
    EXPECT_EQ(taken, big.size());
    EXPECT_EQ(Reg(file, 0x1C), 0u);
    EXPECT_EQ(interpreter->printed, data.size() + big.size());
}

// A rate change (the control channel's "rate") on a pipe that holds data:
// a raise keeps every byte buffered for the heads, a rate of 0 lets them all
// out at once, before anything written after it, in the order received.
TEST_F(BoardSimTest, ARateChangeKeepsTheDataReceived) {
    // Keeps the bytes themselves, since a count would not show a changed order. The lock covers
    // both the board's appends and the copy the test takes.
    class Recording : public SimFrameInterpreter {
    public:
        void OnCommandFrame(BoardSim&, int, const SimFrame&) override {}
        void OnPrintData(BoardSim&, int, const uint8_t* data, std::size_t size) override {
            std::lock_guard lock(mutex);
            printed.insert(printed.end(), data, data + size);
        }
        std::vector<uint8_t> Printed() {
            std::lock_guard lock(mutex);
            return printed;
        }
        std::mutex mutex;
        std::vector<uint8_t> printed;
    };
    auto o = Options();
    o.dataRate = 100;  // bytes per second: nearly all of it stays in the pipe
    auto board = Start(o);
    auto interpreter = std::make_shared<Recording>();
    board->SetInterpreter(interpreter);
    OpenedDevice file("VornPCIe_00");
    ASSERT_TRUE(SetUnits(file, 128, 128));
    std::vector<uint8_t> first(32 * 1024), second(1024);
    // The k >> 8 term makes each block of 256 bytes differ: byte 0 is 0, byte 256 is 1793 cut to
    // 1, byte 512 is 2. Without it the pattern would repeat every 256 bytes and a swapped or lost
    // block could go unseen.
    for (std::size_t k = 0; k < first.size(); ++k) first[k] = static_cast<uint8_t>(k * 7 + (k >> 8));
    // Counts down from 0xFF, unlike the first pattern, so the seam between the two writes can be
    // told.
    for (std::size_t k = 0; k < second.size(); ++k) second[k] = static_cast<uint8_t>(~k);
    std::size_t taken = 0;
    ASSERT_TRUE(file.Write(first.data(), first.size(), &taken));
    ASSERT_EQ(taken, first.size());

    board->SetDataRate(200);
    // A few bytes may have drained already, so the pipe and the interpreter are added up: together
    // they must still hold all 32768.
    EXPECT_EQ(Reg(file, 0x1C) + interpreter->Printed().size(), first.size())
        << "a raise drops nothing";
    EXPECT_GT(Reg(file, 0x1C), 0u);

    board->SetDataRate(0);
    // Read straight after the change, with no wait: setting the rate to 0 has to empty the pipe
    // before it returns.
    EXPECT_EQ(Reg(file, 0x1C), 0u);
    EXPECT_TRUE(interpreter->Printed() == first) << "all of it out, in order";
    ASSERT_TRUE(file.Write(second.data(), second.size(), &taken));
    std::vector<uint8_t> all = first;
    all.insert(all.end(), second.begin(), second.end());
    EXPECT_TRUE(interpreter->Printed() == all);
}

TEST_F(BoardSimTest, SilentLateAndCorruptingBoards) {
    auto board = Start(Options());
    OpenedDevice file("VornPCIe_00");

    // A message queued while the board is silent is dropped, not held back: the depth of 4 further
    // down is the delayed message alone.
    board->SetSilent(true);
    board->QueueMessage(0, SampleFrame(false));
    EXPECT_EQ(Reg(file, 0x30), 0u);
    board->SetSilent(false);

    // A late answer comes no sooner than its delay, however long the test
    // takes to look.
    board->SetAnswerDelay(std::chrono::milliseconds(80));
    // Taken before the message is queued, so the time measured cannot come out shorter than the
    // delay itself.
    const auto queued = std::chrono::steady_clock::now();
    board->QueueMessage(0, SampleFrame(false));
    ASSERT_TRUE(WaitUntil([&] { return Reg(file, 0x30) != 0; }));
    EXPECT_GE(std::chrono::steady_clock::now() - queued, std::chrono::milliseconds(80));
    EXPECT_EQ(Reg(file, 0x30), 4u);
    // Empties the FIFO so that the word indexes below start at the next message.
    ReadMessageWords(file);
    board->SetAnswerDelay(std::chrono::milliseconds(0));

    // The first argument is how many messages to spoil; the second, used further down, limits it
    // to one message number.
    board->CorruptMessageCrc(1);
    board->QueueMessage(0, SampleFrame(false));
    board->QueueMessage(0, SampleFrame(false));
    const auto words = ReadMessageWords(file);
    ASSERT_EQ(words.size(), 8u);
    EXPECT_NE(words[3], 0x4Bu) << "the first message carries a wrong CRC";
    EXPECT_EQ(words[7], 0x4Bu) << "the next one is sound again";

    // Only the next message of one number: others pass it by untouched.
    board->CorruptMessageCrc(1, 917);
    // The number's low byte is byte 2 and its upper part the low half of byte 3: 95 03 gives 0x395
    // = 917, as 84 13 of the sample frame gives 0x384 = 900.
    const SimFrame passDone{0x55, 0x20, 0x95, 0x03, 0x20};
    board->QueueMessage(0, SampleFrame(false));
    board->QueueMessage(0, passDone);
    board->QueueMessage(0, passDone);
    const auto numbered = ReadMessageWords(file);
    ASSERT_EQ(numbered.size(), 12u);
    EXPECT_EQ(numbered[3], 0x4Bu) << "message 900 is not the one asked for";
    // Message 0 is the 900 checked above; 1 and 2 are the two 917s, of which just the first may
    // fail its CRC.
    for (int m = 1; m < 3; ++m) {
        SimFrame f{};
        for (int i = 0; i < 16; ++i)
            f[i] = static_cast<uint8_t>(numbered[4 * m + i / 4] >> (24 - 8 * (i % 4)));
        EXPECT_EQ(BoardCrc8(f.data(), 16) != 0, m == 1) << "message 917 number " << m;
    }

    // Queued on the card itself with its due time given as now, then cut from four words to two,
    // so a reader finds less than a whole message.
    board->Card(0).QueueMessage(SampleFrame(true), std::chrono::steady_clock::now());
    board->Card(0).TruncateLastMessage(2);
    EXPECT_EQ(Reg(file, 0x30), 2u);
}

TEST_F(BoardSimTest, DroppedCardCutsItsHandlesAndComesBackPoweredUp) {
    auto o = Options();
    o.deviceNumbers = {0, 1};
    auto board = Start(o);
    OpenedDevice file("VornPCIe_01");
    ASSERT_TRUE(WriteReg(file, 0x40, 3));
    ASSERT_TRUE(board->DropCard(1));
    EXPECT_FALSE(platform::DeviceFile::Probe("VornPCIe_01"));
    EXPECT_TRUE(platform::DeviceFile::Probe("VornPCIe_00"));
    uint32_t v = 0;
    // The handle opened before the drop is dead: the read fails and the file counts as closed, so
    // the restored card has to be opened anew.
    EXPECT_FALSE(ReadReg(file, 0x40, &v));
    EXPECT_FALSE(file.IsOpen());
    board->QueueMessage(1, SampleFrame(false));

    ASSERT_TRUE(board->RestoreCard(1));
    OpenedDevice again("VornPCIe_01");
    // The 3 written before the drop is gone, as after a power-up.
    EXPECT_EQ(Reg(again, 0x40), 0u);
    EXPECT_EQ(Reg(again, 0x30), 0u) << "messages for a dropped card are lost";
    // With no card indexes configured, the second card reads 2.
    EXPECT_EQ(Reg(again, 0x38), 2u);
}

TEST_F(BoardSimTest, HandlesOfOneCardWorkFromSeveralThreads) {
    auto board = Start(Options());
    OpenedDevice file("VornPCIe_00");
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < 4; ++t) {
        // The threads share one handle but each has a register of its own, 0x100 to 0x10C, so a
        // reply handed to the wrong thread shows as a wrong value. The thread's number is captured
        // by value because the loop goes on changing it.
        threads.emplace_back([&, t] {
            for (uint32_t i = 0; i < 200; ++i) {
                const uint32_t offset = 0x100 + 4 * t;
                if (!WriteReg(file, offset, i) || Reg(file, offset) != i) ++failures;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, 0);
}

TEST_F(BoardSimTest, CallsSentTogetherKeepTheirOwnResults) {
    auto board = Start(Options());
    OpenedDevice file("VornPCIe_00");
    // The middle write is refused (misaligned); the replies must stay with
    // their calls, and the handle must stay usable.
    drv::RegisterAccess writes[3] = {{3, 0x40, 1}, {3, 0x42, 2}, {3, 0x5C, 3}};
    platform::DeviceFile::ControlCall calls[3];
    for (int i = 0; i < 3; ++i)
        calls[i] = {drv::kIoctlWriteRegister, &writes[i], sizeof writes[i], nullptr, 0, 0, false};
    // One refused call makes the whole batch report failure, yet the calls after it are still
    // carried out, so each call's own ok has to be looked at.
    EXPECT_FALSE(file.ControlBatch(calls, 3));
    EXPECT_TRUE(calls[0].ok);
    EXPECT_FALSE(calls[1].ok);
    EXPECT_TRUE(calls[2].ok);

    // The first two call slots are used again; each reply is written back into its own entry here,
    // which puts the value beside the offset asked for.
    drv::RegisterAccess reads[2] = {{3, 0x40, 0}, {3, 0x5C, 0}};
    for (int i = 0; i < 2; ++i)
        calls[i] = {drv::kIoctlReadRegister, nullptr, 0, &reads[i], sizeof reads[i], 0, false};
    EXPECT_TRUE(file.ControlBatch(calls, 2));
    EXPECT_EQ(reads[0].value, 1u);
    EXPECT_EQ(reads[1].value, 3u);
    EXPECT_EQ(calls[1].returned, sizeof reads[1]);
    // A plain call after the batches still gets its own answer, so no reply was left over on the
    // connection.
    EXPECT_EQ(Reg(file, 0x38), 1u);
}

TEST_F(BoardSimTest, TraceRecordsTheTraffic) {
    auto o = Options();
    o.deviceNumbers = {0, 1};
    o.tracePath = folder.Path() + "/trace.txt";
    auto board = Start(o);
    {
        OpenedDevice file("VornPCIe_00");
        WriteFrameWords(file, SampleFrame(true));
        board->QueueMessage(0, SampleFrame(false));
        ASSERT_TRUE(WriteReg(file, 0x40, 0x13));
        ASSERT_TRUE(SetUnits(file, 128, 128));
        std::vector<uint8_t> data(256);
        std::size_t taken = 0;
        ASSERT_TRUE(file.Write(data.data(), data.size(), &taken));
        board->DropCard(1);
    }
    // The board is stopped before its trace is read, so that the file is complete.
    board->Stop();
    const std::string trace = ReadFile(o.tracePath);
    // The match begins at the blank before the card's name, leaving out whatever the line starts
    // with.
    EXPECT_NE(trace.find(" card0 frame 55 20 84 13 F0 05 00 00 00 00 00 00 00 00 00 4B\n"),
              std::string::npos)
        << trace;
    // Queued without a CRC, the message is traced with the 4B the board put in.
    EXPECT_NE(trace.find(" card0 message 55 20 84 13 F0 05 00 00 00 00 00 00 00 00 00 4B\n"),
              std::string::npos);
    EXPECT_NE(trace.find(" card0 register 0x40 = 0x00000013\n"), std::string::npos);
    // A frame is traced twice over: as a whole, and as the register writes that carried its words.
    EXPECT_NE(trace.find(" card0 register 0x00 = 0x55208413\n"), std::string::npos);
    EXPECT_NE(trace.find(" card0 data-write 256 taken 256\n"), std::string::npos);
    EXPECT_NE(trace.find(" card1 dropped\n"), std::string::npos);
}

TEST_F(BoardSimTest, ADriverOfAnotherProtocolVersionIsTurnedAway) {
    auto board = Start(Options());
    // Talks to the device's socket directly, so that the test can choose the version in the
    // request header.
    const int fd = drv::ConnectLocal(folder.Path() + "/VornPCIe_00");
    ASSERT_GE(fd, 0);
    drv::RequestHeader request;
    // The version is the field that is wrong; the operation, code and reply length make an
    // ordinary request for the transfer units.
    request.version = drv::kVersion + 1;
    request.op = static_cast<uint16_t>(drv::Op::Control);
    request.code = drv::kIoctlGetTransferUnits;
    request.outLength = 8;
    iovec part{&request, sizeof request};
    ASSERT_TRUE(drv::SendAll(fd, &part, 1));
    drv::ReplyHeader reply;
    ASSERT_TRUE(drv::RecvExact(fd, &reply, sizeof reply, 0));
    EXPECT_EQ(reply.status, EPROTO);
    char byte;
    // Waiting for one more byte fails because the board has ended the connection after its
    // refusal.
    EXPECT_FALSE(drv::RecvExact(fd, &byte, 1, 0)) << "the connection is closed";
    close(fd);
}

// An interpreter that posts from a thread of its own (as the board model's
// timed answers do) and is held beyond the board: the board joins that
// thread as it goes, before anything the thread posts to is freed.
TEST_F(BoardSimTest, ABoardGoingJoinsItsInterpretersThreadsFirst) {
    class Posting : public SimFrameInterpreter {
    public:
        explicit Posting(BoardSim& board)
            : m_thread([this, &board] {
                  while (!m_gone) {
                      board.QueueMessage(0, SampleFrame(true));
                      posted.test_and_set();
                      posted.notify_all();
                  }
              }) {}
        // Covers an interpreter that goes without a board's call. After such a call the thread is
        // no longer joinable, so the second run does not join again.
        ~Posting() override { OnBoardGone(); }
        void OnCommandFrame(BoardSim&, int, const SimFrame&) override {}
        void OnBoardGone() override {
            // Set before the join, or the thread's loop would not end and the join would wait
            // forever.
            m_gone = true;
            if (m_thread.joinable()) m_thread.join();
            joinedWithBoard = true;
        }
        std::atomic_flag posted;
        std::atomic<bool> joinedWithBoard{false};

    private:
        std::atomic<bool> m_gone{false};
        // Declared last, so the flags the thread uses are constructed before it starts.
        std::thread m_thread;
    };
    auto board = Start(Options());
    auto interpreter = std::make_shared<Posting>(*board);
    board->SetInterpreter(interpreter);
    // Holds the test until the thread has posted once, so the board goes while the thread is at
    // work.
    interpreter->posted.wait(false);
    board.reset();
    // The test still holds the interpreter, so its destructor has not run: the flag can only come
    // from the board's own call.
    EXPECT_TRUE(interpreter->joinedWithBoard) << "its thread ended with the board, not after it";
}

}  // namespace
