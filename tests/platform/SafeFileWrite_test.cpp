#include "platform/SafeFileWrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// The number of a process of this user that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Temporary files of saves cut short are removed at the next start: only
// files of the save's own name pattern, and only when the process that
// wrote them runs no more (a running one may be saving now); a folder's
// subfolders and files of other names stay.
TEST(RemoveStaleTemporaries, RemovesOnlyTheTemporaryFilesOfSavesWhoseProcessEnded) {
    TempProgramFolder home;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    const std::vector<std::string> stale = {
        "stelmar.ini.tmp-" + ended + "-0",
        "Tasks.dat.tmp-" + ended + "-17",
    };
    const std::vector<std::string> kept = {
        "stelmar.ini",
        "stelmar.ini.tmp-" + running + "-3",   // this process saves it
        "MaskDatas.ini.tmp-" + parent + "-1",  // a running process of this user
        "notes.tmp-" + ended,                  // other names
        "notes.tmp-" + ended + "-1x",
        "notes.tmp-x" + ended + "-1",
        ".tmp-" + ended + "-1",
        "job.prt.tmp-" + ended + "-1.bak",
        "sub/stelmar.ini.tmp-" + ended + "-0",  // in a subfolder
    };
    for (const std::string& name : stale) home.Write(name, "half a save");
    for (const std::string& name : kept) home.Write(name, "kept");
    fs::create_directory(home.PathOf("folder.tmp-" + ended + "-2"));
    fs::create_symlink(home.PathOf("stelmar.ini"), home.PathOf("link.tmp-" + ended + "-4"));

    EXPECT_EQ(platform::RemoveStaleTemporaries(home.Path()), static_cast<int>(stale.size()));
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(home.PathOf(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(home.PathOf(name))) << name;
    EXPECT_TRUE(fs::is_directory(home.PathOf("folder.tmp-" + ended + "-2")));
    EXPECT_TRUE(fs::is_symlink(home.PathOf("link.tmp-" + ended + "-4")));
    EXPECT_EQ(platform::RemoveStaleTemporaries(home.PathOf("missing")), 0);
}

// A running process of another user, for as long as the object lives: as
// root a child that gives up its rights, else any process /proc shows under
// another user (0 when there is none to be had).
class OtherUsersProcess {
public:
    OtherUsersProcess() {
        if (::geteuid() == 0) {
            int ends[2];
            if (::pipe(ends) != 0) return;
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(ends[1]);
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
                char byte = 0;
                [[maybe_unused]] const ssize_t n = ::read(ends[0], &byte, 1);  // until the test ends
                ::_exit(0);
            }
            ::close(ends[0]);
            child_ = child;
            release_ = ends[1];
            // Running as the other user once /proc says so.
            for (int i = 0; i < 5000 && Owner(child) != 65534; ++i) ::usleep(1000);
            if (Owner(child) == 65534) pid_ = child;
            return;
        }
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t pid = static_cast<pid_t>(std::stol(name));
            if (Owner(pid) != static_cast<long>(::geteuid()) && Owner(pid) >= 0) {
                pid_ = pid;
                return;
            }
        }
    }
    ~OtherUsersProcess() {
        if (release_ >= 0) ::close(release_);
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
    }
    pid_t Pid() const { return pid_; }

private:
    static long Owner(pid_t pid) {
        struct stat st {};
        return ::stat(("/proc/" + std::to_string(pid)).c_str(), &st) == 0 ? static_cast<long>(st.st_uid) : -1;
    }
    pid_t pid_ = 0;
    pid_t child_ = 0;
    int release_ = -1;
};

// A folder shared with another user, whose program saves into it now: its
// temporary file is kept, however long it takes; once that process has
// ended, the next clean-up removes it.
TEST(RemoveStaleTemporaries, KeepsTheTemporaryFileOfARunningProcessOfAnotherUser) {
    TempProgramFolder home;
    std::string name;
    {
        const OtherUsersProcess other;
        if (other.Pid() == 0) GTEST_SKIP() << "no process of another user to be had";
        name = "stelmar.ini.tmp-" + std::to_string(other.Pid()) + "-0";
        home.Write(name, "the other user's save");
        EXPECT_EQ(platform::RemoveStaleTemporaries(home.Path()), 0);
        EXPECT_TRUE(fs::exists(home.PathOf(name))) << "removed under a running save";
        if (::geteuid() != 0) return;  // a process of another user that keeps running
    }
    EXPECT_EQ(platform::RemoveStaleTemporaries(home.Path()), 1);
    EXPECT_FALSE(fs::exists(home.PathOf(name)));
}

// A save killed in its write (here by the file size limit) leaves its
// temporary file beside the file it saves, which stays as it was; the next
// clean-up removes it.
TEST(RemoveStaleTemporaries, RemovesWhatASaveKilledInItsWriteLeft) {
    TempProgramFolder home;
    const std::string path = home.Write("stelmar.ini", "[SYSTEM]\r\n");
    const pid_t saver = ::fork();
    if (saver == 0) {
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        platform::ReplaceFileWhole(path, std::string(4096, 'x'), platform::FileFlush::No);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was killed in its write";
    // The saver's file, whatever number its process had come to.
    std::string left;
    const std::string prefix = "stelmar.ini.tmp-" + std::to_string(saver) + "-";
    for (const auto& entry : fs::directory_iterator(home.Path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) left = entry.path();
    ASSERT_FALSE(left.empty()) << "the killed save left its temporary file";
    EXPECT_EQ(home.Read("stelmar.ini"), "[SYSTEM]\r\n");

    EXPECT_EQ(platform::RemoveStaleTemporaries(home.Path()), 1);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(home.Read("stelmar.ini"), "[SYSTEM]\r\n");
}

}  // namespace
