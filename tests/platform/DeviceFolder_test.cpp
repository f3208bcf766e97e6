// Who may play the board: the device folder is used only when it is ours and
// private below folders nobody else can change, a device object is reached
// only when our own user serves it, and a driver's reply cannot make a write
// count more bytes than were sent.

#include "platform/DeviceFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/DeviceFile.h"
#include "platform/DriverProtocol.h"
#include "platform/DriverSocket.h"

namespace drv = platform::driver;

namespace {

// Each test works in a throwaway folder tree that the device folder variable points into, changes
// modes, owners, links or the serving process, and checks both the text of the folder check and
// whether a device there can be reached. That variable belongs to the whole process, so the
// fixture sets it before each test body and puts it back afterwards. Where a socket is needed, a
// small server in the test process plays the driver. Tests that involve this other user id need
// root and skip without it.
constexpr uid_t kOtherUid = 54321;

// A private base folder; STELMAR_DEVICE_DIR points at base/devices while
// the object lives.
class DeviceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stelmar-folder-XXXXXX").string();
        // mkdtemp writes the finished name into the string's own buffer, so the pattern is copied
        // to base only afterwards. It makes the folder with mode 0700, the private start the tests
        // rely on.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
        devices = base + "/devices";
        const char* old = std::getenv("STELMAR_DEVICE_DIR");
        hadOld = old != nullptr;
        // Copied at once, because the setenv that follows may invalidate the pointer getenv
        // returned.
        if (hadOld) oldFolder = old;
        ::setenv("STELMAR_DEVICE_DIR", devices.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld)
            ::setenv("STELMAR_DEVICE_DIR", oldFolder.c_str(), 1);
        else
            ::unsetenv("STELMAR_DEVICE_DIR");
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }

    static bool IsRoot() { return ::geteuid() == 0; }

    std::string base;
    // Only named by SetUp, not made: a test creates it as a folder or puts a link in its place.
    std::string devices;
    std::string oldFolder;
    bool hadOld = false;
};

TEST_F(DeviceFolderTest, OnlyAFolderOfOursClosedToOthersIsUsed) {
    ASSERT_TRUE(platform::EnsureDeviceFolder(devices));
    EXPECT_EQ(platform::DeviceFolderProblem(devices), "");
    struct Case {
        mode_t mode;
        bool refused;
    };
    // Any bit for group or others refuses the folder, even execute alone (0710), while the owner's
    // own bits do not matter (0500 passes). 0777 comes last because the checks after the loop need
    // the folder left open.
    for (const Case c : {Case{0700, false}, Case{0500, false}, Case{0750, true},
                         Case{0705, true}, Case{0710, true}, Case{0777, true}}) {
        ASSERT_EQ(::chmod(devices.c_str(), c.mode), 0);
        const std::string problem = platform::DeviceFolderProblem(devices);
        EXPECT_EQ(!problem.empty(), c.refused) << std::oct << c.mode << ": " << problem;
        if (c.refused) {
            EXPECT_NE(problem.find(devices), std::string::npos) << problem;
        }
    }
    // A folder open to others is refused as it is, not quietly closed.
    EXPECT_FALSE(platform::EnsureDeviceFolder(devices));
    struct stat st {};
    ASSERT_EQ(::stat(devices.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777u);
}

TEST_F(DeviceFolderTest, FoldersAboveMustBeSafeFromOtherUsers) {
    ASSERT_TRUE(platform::EnsureDeviceFolder(devices));
    // Folders above are held to a looser rule: others may read them (0755) but not write (0775),
    // since a writer could rename the device folder and put another in its place. The sticky bit
    // lifts that refusal (01777, 01770), as it keeps users from renaming entries they do not own.
    struct Case {
        mode_t mode;
        bool refused;
    };
    // The base folder as /tmp/stelmar-<uid> or /tmp itself could be.
    for (const Case c : {Case{0700, false}, Case{0755, false}, Case{0775, true},
                         Case{0777, true}, Case{01777, false}, Case{01770, false}}) {
        ASSERT_EQ(::chmod(base.c_str(), c.mode), 0);
        const std::string problem = platform::DeviceFolderProblem(devices);
        EXPECT_EQ(!problem.empty(), c.refused) << std::oct << c.mode << ": " << problem;
        if (c.refused) {
            EXPECT_NE(problem.find(base), std::string::npos) << problem;
            EXPECT_NE(problem.find(devices), std::string::npos) << problem;
        }
    }
    ASSERT_EQ(::chmod(base.c_str(), 0700), 0);
}

TEST_F(DeviceFolderTest, LinksAreFollowedToTheFolderThatCounts) {
    const std::string real = base + "/real";
    ASSERT_TRUE(platform::EnsureDeviceFolder(real));
    ASSERT_EQ(::symlink(real.c_str(), devices.c_str()), 0);
    EXPECT_EQ(platform::DeviceFolderProblem(devices), "");
    // chmod acts on the target, and 0755, which is accepted for a folder above, is refused here:
    // the target is judged as the device folder itself.
    ASSERT_EQ(::chmod(real.c_str(), 0755), 0);
    EXPECT_NE(platform::DeviceFolderProblem(devices), "");
    // A folder that is not there yet holds nothing to refuse.
    EXPECT_EQ(platform::DeviceFolderProblem(base + "/none/devices"), "");
}

TEST_F(DeviceFolderTest, FoldersOfAnotherUserAreRefused) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to give folders away";
    ASSERT_TRUE(platform::EnsureDeviceFolder(devices));
    ASSERT_EQ(::chown(devices.c_str(), kOtherUid, kOtherUid), 0);
    std::string problem = platform::DeviceFolderProblem(devices);
    EXPECT_NE(problem.find("another user"), std::string::npos) << problem;
    EXPECT_NE(problem.find(devices), std::string::npos) << problem;
    EXPECT_FALSE(platform::EnsureDeviceFolder(devices));

    // Ours, but in a folder of another user, who could swap it.
    ASSERT_EQ(::chown(devices.c_str(), ::geteuid(), ::getegid()), 0);
    // Only the parent's owner differs now, so the problem must name base. Giving it back below
    // clears the problem, which shows that the owner alone caused it.
    ASSERT_EQ(::chown(base.c_str(), kOtherUid, kOtherUid), 0);
    problem = platform::DeviceFolderProblem(devices);
    EXPECT_NE(problem.find(base), std::string::npos) << problem;
    ASSERT_EQ(::chown(base.c_str(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(platform::DeviceFolderProblem(devices), "");
}

// A server that listens on a device object and lets the test answer each
// accepted connection itself.
class FakeDriver {
public:
    // Listening is enough for a client to connect, since the kernel completes connections from the
    // backlog; tests that only probe or open never call ServeOnce. A negative descriptor means
    // listening failed, so tests check it first.
    explicit FakeDriver(const std::string& path) : listenFd(drv::ListenLocal(path)) {}
    ~FakeDriver() {
        // The thread still uses listenFd in accept, so it is joined before the descriptor is
        // closed. After ServeOnce a client must connect, or this join waits forever.
        if (thread.joinable()) thread.join();
        if (listenFd >= 0) ::close(listenFd);
    }
    template <typename Serve>
    void ServeOnce(Serve serve) {
        // The callback is captured by value because the thread outlives this call.
        thread = std::thread([this, serve] {
            const int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd < 0) return;
            serve(fd);
            ::close(fd);
        });
    }
    int listenFd;
    std::thread thread;
};

TEST_F(DeviceFolderTest, ADeviceIsReachedOnlyInAFolderThatMayBeUsed) {
    ASSERT_TRUE(platform::EnsureDeviceFolder(devices));
    FakeDriver driver(devices + "/VornPCIe_00");
    ASSERT_GE(driver.listenFd, 0);
    EXPECT_TRUE(platform::DeviceFile::Probe("VornPCIe_00"));
    // The server keeps listening throughout; only the folder's mode changes, so the refusals come
    // from the folder check. The same file object must still open after its failed attempt.
    ASSERT_EQ(::chmod(devices.c_str(), 0755), 0);
    EXPECT_FALSE(platform::DeviceFile::Probe("VornPCIe_00"));
    platform::DeviceFile file;
    EXPECT_FALSE(file.Open("VornPCIe_00"));
    ASSERT_EQ(::chmod(devices.c_str(), 0700), 0);
    EXPECT_TRUE(file.Open("VornPCIe_00"));
}

// Listens as another user: the peer credentials of a listening socket are
// those in force at listen(), so only this thread's effective user changes
// (the raw system call, unlike the library's, leaves the other threads
// alone) and is changed back at once.
int ListenAsOtherUser(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    // Bound while still root, since the other user could not create a socket in this private
    // folder.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    bool listening = false;
    // Linux keeps credentials per thread, so a short-lived thread makes the switch. Passing -1
    // keeps the real and saved ids, and the saved id of 0 is what allows the switch back. The join
    // comes before listening is read.
    std::thread([&] {
        if (::syscall(SYS_setresuid, -1, kOtherUid, -1) != 0) return;
        listening = ::listen(fd, 4) == 0;
        ::syscall(SYS_setresuid, -1, 0, -1);
    }).join();
    if (!listening) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(DeviceFolderTest, ADeviceServedByAnotherUserIsNotOpened) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user";
    ASSERT_TRUE(platform::EnsureDeviceFolder(devices));
    const std::string path = devices + "/VornPCIe_00";
    const int foreign = ListenAsOtherUser(path);
    ASSERT_GE(foreign, 0);
    EXPECT_FALSE(platform::DeviceFile::Probe("VornPCIe_00"));
    platform::DeviceFile file;
    EXPECT_FALSE(file.Open("VornPCIe_00"));
    // The refusal already happens in the connect helper, not just in DeviceFile.
    EXPECT_LT(drv::ConnectLocal(path), 0);
    ::close(foreign);
    ::unlink(path.c_str());

    // Same path and folder, now served by our own user: this opens, so the server's user was what
    // decided above.
    FakeDriver own(path);
    ASSERT_GE(own.listenFd, 0);
    EXPECT_TRUE(file.Open("VornPCIe_00"));
}

TEST_F(DeviceFolderTest, AWriteNeverCountsMoreThanWasSent) {
    ASSERT_TRUE(platform::EnsureDeviceFolder(devices));
    FakeDriver liar(devices + "/VornPCIe_00");
    ASSERT_GE(liar.listenFd, 0);
    liar.ServeOnce([](int fd) {
        // Two requests on one connection: the first reply claims 4096 bytes too many (128 + 4096 =
        // 4224), the second is honest.
        for (uint32_t claimedExtra : {4096u, 0u}) {
            drv::RequestHeader request;
            if (!drv::RecvExact(fd, &request, sizeof request, 0)) return;
            std::vector<uint8_t> body(request.inLength);
            if (!body.empty() && !drv::RecvExact(fd, body.data(), body.size(), 0)) return;
            drv::ReplyHeader reply;
            reply.length = request.inLength + claimedExtra;
            iovec part{&reply, sizeof reply};
            if (!drv::SendAll(fd, &part, 1)) return;
        }
    });
    platform::DeviceFile file;
    ASSERT_TRUE(file.Open("VornPCIe_00"));
    const std::vector<uint8_t> data(256, 0x5A);
    std::size_t done = 0;
    EXPECT_TRUE(file.Write(data.data(), 128, &done));
    EXPECT_EQ(done, 128u) << "the driver claimed 4224";
    // The overstated reply must not break the connection, and an honest count passes through
    // whole.
    EXPECT_TRUE(file.Write(data.data(), 256, &done));
    EXPECT_EQ(done, 256u);
}

TEST_F(DeviceFolderTest, TheLongestSocketPathStillBindsOwnerOnly) {
    // sun_path holds 107 characters and the closing zero.
    const std::string name = "/VornPCIe_00";
    const std::size_t folderLength = 107 - name.size();
    // Keeps the unsigned subtraction below from wrapping and leaves at least one padding letter.
    ASSERT_LT(devices.size() + 1, folderLength);
    // The name takes 12 characters, so the folder is padded to 95 and the path comes to 107.
    const std::string folder = devices + "/" + std::string(folderLength - devices.size() - 1, 'd');
    ASSERT_TRUE(platform::EnsureDeviceFolder(folder));
    const std::string path = folder + name;
    ASSERT_EQ(path.size(), 107u);
    const int fd = drv::ListenLocal(path);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const int client = drv::ConnectLocal(path);
    EXPECT_GE(client, 0);
    if (client >= 0) ::close(client);
    ::close(fd);
    // At 108 characters the path must be refused, not cut: cut to 107 it would name the socket
    // bound above.
    EXPECT_LT(drv::ListenLocal(path + "x"), 0) << "one character too many";
}

}  // namespace
