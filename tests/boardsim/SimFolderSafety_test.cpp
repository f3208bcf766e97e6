// The stand-in's device objects are owner-only from the moment they appear,
// without the process's umask ever being changed (other threads create files
// meanwhile), and the stand-in serves no folder that others could reach.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "boardsim/BoardSim.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/SimTestSupport.h"
#include "TestPaths.h"

// Every umask call of this test program comes here; the calls are counted
// and carried out by the system call itself.
namespace {
std::atomic<int> g_umaskCalls{0};
}

extern "C" mode_t umask(mode_t mask) noexcept {
    g_umaskCalls.fetch_add(1);
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

using namespace boardsim;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777u;
}

class SimFolderSafetyTest : public ::testing::Test {
protected:
    void SetUp() override { previousMask = ::umask(0); }
    void TearDown() override { ::umask(previousMask); }

    BoardSimOptions Options() const {
        BoardSimOptions o;
        o.deviceFolder = folder.Path();
        o.deviceNumbers = {0, 1};
        return o;
    }

    TempDeviceFolder folder;
    mode_t previousMask = 0;
};

TEST_F(SimFolderSafetyTest, DeviceObjectsAreOwnerOnlyAndTheUmaskIsNeverTouched) {
    const int before = g_umaskCalls.load();
    BoardSim board(Options());
    ASSERT_TRUE(board.Start());
    SimControlChannel control(board);
    ASSERT_TRUE(control.Start());
    EXPECT_EQ(g_umaskCalls.load(), before) << "serving changed the process's umask";
    for (const char* name : {"VornPCIe_00", "VornPCIe_01", "vornboard-sim.ctl"}) {
        const std::string path = folder.Path() + "/" + name;
        EXPECT_EQ(ModeOf(path), 0600u) << name << " with a umask of 0";
        struct stat st {};
        EXPECT_TRUE(::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) << name;
    }
    // Nothing of the binding is left behind in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 3);
    EXPECT_TRUE(platform::DeviceFile::Probe("VornPCIe_01"));
    EXPECT_EQ(SimControlChannel::Send(folder.Path(), "status").rfind("OK", 0), 0u);

    // A card that drops off and comes back is bound afresh the same way.
    board.DropCard(1);
    board.RestoreCard(1);
    EXPECT_EQ(ModeOf(folder.Path() + "/VornPCIe_01"), 0600u);
    EXPECT_EQ(g_umaskCalls.load(), before);
}

TEST_F(SimFolderSafetyTest, AFolderOthersCanReachIsNotServed) {
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    BoardSim board(Options());
    EXPECT_FALSE(board.Start());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/VornPCIe_00"));
    EXPECT_EQ(ModeOf(folder.Path()), 0755u) << "the folder is refused, not changed";

    // The stand-in program says why, naming the folder.
    const std::string sim = stelmar_test::BinDir() + "/vornboard-sim";
    const std::string command = sim + " --device-dir " + folder.Path() + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, out)) text += line;
    const int status = ::pclose(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text;
    EXPECT_NE(text.find(folder.Path()), std::string::npos) << text;
    EXPECT_NE(text.find("open to other users"), std::string::npos) << text;
}

}  // namespace
