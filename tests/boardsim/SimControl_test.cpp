// The stand-in as a person or a script drives it: the control channel and
// the vornboard-sim executable.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>

#include "boardsim/BoardSim.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/SimTestSupport.h"
#include "TestPaths.h"
#include "platform/HangGuard.h"
#include "platform/TempProgramFolder.h"
#include "platform/WaitUntil.h"

using namespace boardsim;

namespace {

// Drives two simulated boards by text commands and checks what came of them through the device
// files. The fixture starts the boards first and then a control channel on top of them, both in
// one temporary folder, afresh for each test. Commands go in as a client's would, by the folder's
// path, and the tests then read registers of a device opened by name. The executable's tests do
// without the fixture: they fork the program, wait until it answers, talk to it through its own
// --control mode and end it with SIGTERM.
class SimControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardSimOptions o;
        o.deviceFolder = folder.Path();
        o.deviceNumbers = {0, 1};
        board = std::make_unique<BoardSim>(o);
        ASSERT_TRUE(board->Start());
        control = std::make_unique<SimControlChannel>(*board);
        ASSERT_TRUE(control->Start());
    }
    // Goes by the folder alone and not through `control`, so a command takes the whole way over
    // the socket and back.
    std::string Send(const std::string& line) {
        return SimControlChannel::Send(folder.Path(), line);
    }

    // The order of these members counts: they are destroyed in reverse, so the channel goes before
    // the board it was built on, and the board before its folder.
    TempDeviceFolder folder;
    std::unique_ptr<BoardSim> board;
    std::unique_ptr<SimControlChannel> control;
};

// A machine with one card fitted: the second card is not there, which the
// status says apart from a card that was dropped.
TEST_F(SimControlTest, StatusTellsACardTheModelDoesNotFitFromADroppedOne) {
    board->ServeCards(1);
    EXPECT_EQ(Send("status"), "OK cards=2 VornPCIe_00=present VornPCIe_01=not-fitted");
    EXPECT_EQ(Send("drop 0"), "OK");
    EXPECT_EQ(Send("status"), "OK cards=2 VornPCIe_00=dropped VornPCIe_01=not-fitted");
    // Card 1 turns present without a restore of its own, since it was never dropped; card 0 gets
    // one.
    board->ServeCards(2);
    EXPECT_EQ(Send("restore 0"), "OK");
    EXPECT_EQ(Send("status"), "OK cards=2 VornPCIe_00=present VornPCIe_01=present");
}

TEST_F(SimControlTest, InjectsMessagesOverTheSocket) {
    EXPECT_EQ(Send("inject 1 55 20 84 13 F0 05"), "OK");
    platform::DeviceFile file;
    ASSERT_TRUE(file.Open("VornPCIe_01"));
    // The six bytes given go out as a full message of 16, which is four words of 32 bits. A read
    // of 0x04 takes the next word, first byte highest, so 55 20 84 13 reads as 0x55208413 and the
    // CRC, the last byte, is the low byte of the fourth word.
    ASSERT_EQ(Reg(file, 0x30), 4u);
    EXPECT_EQ(Reg(file, 0x04), 0x55208413u);
    EXPECT_EQ(Reg(file, 0x04), 0xF0050000u);
    EXPECT_EQ(Reg(file, 0x04), 0u);
    EXPECT_EQ(Reg(file, 0x04), 0x4Bu) << "sealed with its CRC";

    // The raw form takes all 16 bytes, the last included, so 0x11 stands where sealing would have
    // put 0x4B.
    EXPECT_EQ(Send("inject-raw 1 55 20 84 13 F0 05 0 0 0 0 0 0 0 0 0 0x11"), "OK");
    for (int i = 0; i < 3; ++i) Reg(file, 0x04);
    EXPECT_EQ(Reg(file, 0x04), 0x11u) << "sent as given";
}

TEST_F(SimControlTest, SwitchesFailureModes) {
    platform::DeviceFile file;
    ASSERT_TRUE(file.Open("VornPCIe_00"));
    EXPECT_EQ(Send("silent on"), "OK");
    EXPECT_EQ(Send("inject 0 55"), "OK");
    // Silence does not fail the command: it is answered OK, and only the message stays away.
    EXPECT_EQ(Reg(file, 0x30), 0u);
    EXPECT_EQ(Send("silent off"), "OK");
    EXPECT_EQ(Send("delay 5000"), "OK");
    EXPECT_EQ(Send("inject 0 55"), "OK");
    // Read straight after the command, while the delay still holds the message back. The one
    // injected during the silence has not turned up either.
    EXPECT_EQ(Reg(file, 0x30), 0u);
    EXPECT_EQ(Send("drop 1"), "OK");
    EXPECT_FALSE(platform::DeviceFile::Probe("VornPCIe_01"));
    EXPECT_EQ(Send("status"), "OK cards=2 VornPCIe_00=present VornPCIe_01=dropped");
    EXPECT_EQ(Send("restore 1"), "OK");
    EXPECT_TRUE(platform::DeviceFile::Probe("VornPCIe_01"));
    EXPECT_EQ(Send("rate 200M"), "OK");
    // The suffix M is a decimal million, not 2 to the power of 20.
    EXPECT_EQ(board->Options().dataRate, 200'000'000u);
    EXPECT_EQ(Send("corrupt-crc -1"), "OK");
}

// A message number given, only messages of that number are spoilt and
// counted: another one goes out sealed, then the first of that number with
// its CRC spoilt, and the next sealed again.
TEST_F(SimControlTest, SpoilsOnlyTheMessagesOfTheNumberGiven) {
    platform::DeviceFile file;
    ASSERT_TRUE(file.Open("VornPCIe_00"));
    // A message holds its number in the third and fourth byte, low byte first, with the count of
    // parameter bytes in the top four bits. So 92 05 is 0x0592, number 1426 without parameters,
    // while 84 13 is 0x1384, number 900 with one.
    EXPECT_EQ(Send("corrupt-crc 1 1426"), "OK");
    EXPECT_EQ(Send("inject 0 55 20 84 13 F0 05"), "OK");
    EXPECT_EQ(Send("inject 0 55 20 92 05"), "OK");
    EXPECT_EQ(Send("inject 0 55 20 92 05"), "OK");
    // Three messages of four words. The count is checked before the loop, as reading takes the
    // words away.
    ASSERT_EQ(Reg(file, 0x30), 12u);
    uint32_t crcs[3] = {};
    for (uint32_t& crc : crcs) {
        for (int i = 0; i < 3; ++i) Reg(file, 0x04);
        crc = Reg(file, 0x04) & 0xFF;
    }
    EXPECT_EQ(crcs[0], 0x4Bu) << "another message goes out sealed";
    // Spoiling inverts all eight bits of the CRC. Both messages have the same bytes, so the sealed
    // one serves as the measure for the spoilt one.
    EXPECT_EQ(crcs[1], crcs[2] ^ 0xFF) << "the first 1426 spoilt, the second sealed";
}

TEST_F(SimControlTest, RefusesMalformedCommands) {
    // Several lines lie just past a limit: card 2 where 0 and 1 exist, 1FF for a byte, 16 bytes
    // for inject, which needs the last place for the CRC, and 4096 for a number of 12 bits.
    const char* bad[] = {"",
                         "reboot",
                         "inject 2 55",
                         "inject x 55",
                         "inject 0 1FF",
                         "inject 0 zz",
                         "inject 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
                         "inject-raw 0 55",
                         "silent maybe",
                         "delay -5",
                         "rate fast",
                         "drop 7",
                         "corrupt-crc 1 x",
                         "corrupt-crc 1 4096",
                         "corrupt-crc 1 2 3"};
    // Run without the socket, so the empty line too reaches the command parser just as it stands.
    for (const char* line : bad) EXPECT_EQ(control->Execute(line).rfind("ERR", 0), 0u) << line;
    EXPECT_EQ(Send("help").rfind("OK", 0), 0u);
}

TEST(SimExecutableTest, ServesUntilTerminatedAndAnswersItsControlChannel) {
    TempDeviceFolder folder;
    const std::string sim = stelmar_test::BinDir() + "/vornboard-sim";
    ASSERT_TRUE(std::filesystem::exists(sim));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(sim.c_str(), sim.c_str(), "--device-dir", folder.Path().c_str(), "--cards", "2",
              "--numbers", "2,5", "--card-index", "2,1", "--data-rate", "100M", nullptr);
        // Reached only if execl fails. _exit leaves out the exit handlers and stream buffers
        // copied from the test process, and 127 makes the exit status check below fail.
        _exit(127);
    }
    // The child starts up in its own time, so both the device and the control channel are polled
    // before anything is asked of them.
    EXPECT_TRUE(stelmar_test::WaitUntil([&] {
        return platform::DeviceFile::Probe("VornPCIe_05") &&
               SimControlChannel::Send(folder.Path(), "status").rfind("OK", 0) == 0;
    }));
    EXPECT_TRUE(platform::DeviceFile::Probe("VornPCIe_02"));
    platform::DeviceFile file;
    ASSERT_TRUE(file.Open("VornPCIe_05"));
    // Numbers and card indexes pair up by position: 2,5 with 2,1 gives device 05 the index 1.
    EXPECT_EQ(Reg(file, 0x38), 1u);

    const std::string command = sim + " --device-dir " + folder.Path() + " --control status";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, out), nullptr);
    EXPECT_EQ(pclose(out), 0);
    EXPECT_STREQ(line, "OK cards=2 VornPCIe_02=present VornPCIe_05=present\n");

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A process ended by the signal itself would fail here: the program has to catch SIGTERM and
    // leave normally, taking its device out of the folder.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/VornPCIe_05"));
}

// Started before the program set up its folder (as a script may start it),
// the stand-in answers every image command and keeps serving: the commands
// that rebuild the media say there is no printer model yet, naming the
// folder, instead of the stand-in stopping for the missing configuration.
TEST(SimExecutableTest, ImageCommandsBeforeTheFolderIsSetUpAnswerAndKeepServing) {
    TempDeviceFolder folder;
    TempProgramFolder home;  // empty: the program has not run
    const std::string sim = stelmar_test::BinDir() + "/vornboard-sim";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(sim.c_str(), sim.c_str(), "--device-dir", folder.Path().c_str(), nullptr);
        _exit(127);
    }
    // Runs the program as a client and gives all it printed, errors included. The single quotes
    // keep the command one argument for the shell. If the client cannot be started the text is
    // empty, which passes for neither OK nor ERR.
    auto control = [&](const std::string& line) {
        const std::string command =
            sim + " --device-dir " + folder.Path() + " --control '" + line + "' 2>&1";
        FILE* out = popen(command.c_str(), "r");
        std::string text;
        if (!out) return text;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, out)) text += buffer;
        pclose(out);
        return text;
    };
    ASSERT_TRUE(stelmar_test::WaitUntil([&] { return control("status").rfind("OK", 0) == 0; }));
    const std::string out = home.Path() + "/out";
    std::filesystem::create_directories(out);
    struct Case {
        std::string line;
        bool needsModel;
    };
    const Case cases[] = {{"image compare " + home.Path() + "/job.prt", true},
                          {"image save " + home.Path() + "/job.prt " + out, true},
                          {"image save 720x720:1277 " + out, true},
                          {"image clear", false}};
    for (const Case& c : cases) {
        const std::string reply = control(c.line);
        if (c.needsModel) {
            EXPECT_EQ(reply.rfind("ERR no printer model", 0), 0u) << c.line << ": " << reply;
            EXPECT_NE(reply.find(home.Path()), std::string::npos) << c.line << ": " << reply;
        } else {
            EXPECT_EQ(reply, "OK cleared\n") << c.line;
        }
        EXPECT_EQ(control("status").rfind("OK", 0), 0u) << "still serving after " << c.line;
    }
    // The refused saves left no partial output behind.
    EXPECT_TRUE(std::filesystem::is_empty(out));

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(SimExecutableTest, RejectsBadOptions) {
    const std::string sim = stelmar_test::BinDir() + "/vornboard-sim";
    for (const char* args :
         {"--cards 3", "--numbers 100", "--data-rate x", "--bogus 1", "--cards"}) {
        const std::string command = sim + " " + args + " 2>/dev/null";
        const int status = std::system(command.c_str());
        // std::system gives a wait status, which must be taken apart before the exit code can be
        // compared.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
}

}  // namespace

namespace {

// A client waits for the reply as long as the command may take: the image
// commands rebuild a whole job's media and answer long after the board's
// own commands would.
TEST_F(SimControlTest, AClientWaitsForASlowReplyAsLongAsItsCommandMayTake) {
    struct Case {
        const char* line;
        bool imageWait;
    };
    // The first word decides, whole and after any leading blanks: "images" is not an image
    // command.
    const Case cases[] = {{"image save job.prt out", true}, {"  image clear", true},
                          {"status", false},                {"images", false},
                          {"key pause", false},             {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(SimControlChannel::ReplyWaitMs(c.line) > 60000, c.imageWait) << c.line;
    EXPECT_EQ(SimControlChannel::ReplyWaitMs("status"), 5000);

    // The command answers only once the client has given up on it.
    std::promise<void> givenUp;
    std::shared_future<void> clientGaveUp = givenUp.get_future().share();
    // Only the first call waits; the second client must get its answer at once.
    bool first = true;
    control->AddCommand("slow", "slow", [&first, clientGaveUp](BoardSim&, const std::vector<std::string>&) {
        if (first) clientGaveUp.wait();
        first = false;
        return std::string("OK slow");
    });
    EXPECT_EQ(SimControlChannel::Send(folder.Path(), "slow", 100), "ERR no reply");
    // Must come after the first Send has returned: earlier, the reply could still arrive in time,
    // and without it the command would wait forever.
    givenUp.set_value();
    // The channel serves the next client once the slow command is done.
    EXPECT_EQ(SimControlChannel::Send(folder.Path(), "slow"), "OK slow");
}

}  // namespace
