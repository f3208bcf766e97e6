#include "platform/SafeFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

constexpr std::string_view kTempMark = ".tmp-";

std::string TemporaryName(const std::string& path, unsigned number) {
    return path + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(number);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process of a temporary file's name, "<file>.tmp-<pid>-<n>"; 0 for any
// other name.
pid_t WriterOf(std::string_view name) {
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view rest = name.substr(mark + kTempMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return 0;
    const std::string_view pid = rest.substr(0, dash);
    if (!AllDigits(pid) || !AllDigits(rest.substr(dash + 1)) || pid.size() > 9) return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// A process of that number is alive, whoever it runs as: a folder may be
// shared, and another user's program may be saving into it now. A process
// of another user answers the signal test with EPERM.
bool ProcessAlive(pid_t pid) {
    if (pid == ::getpid()) return true;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A new file beside the target. Its mode is given here, never by changing the
// process umask, which other threads creating files at the same moment would
// see: a new target gets 0666 less the umask from open, a replaced one its
// old mode.
int CreateTemporary(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    struct stat st {};
    const bool replacing = ::stat(path.c_str(), &st) == 0;
    const mode_t createMode = replacing ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(path, counter.fetch_add(1, std::memory_order_relaxed));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0) {
            if (errno == EEXIST) continue;  // left by a process that was killed
            return -1;
        }
        if (replacing && ::fchmod(fd, st.st_mode & 07777) != 0) {
            const int why = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = why;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The folder's entry of the renamed file reaches the disk. Some file systems
// cannot sync a folder; the file itself is in place then all the same.
void SyncFolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileWhole(const std::string& path, std::string_view data, FileFlush flush,
                      struct stat* written) {
    std::string temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) return false;
    int why = 0;
    const auto step = [&why](bool ok) {
        if (!ok && why == 0) why = errno;
        return ok;
    };
    bool ok = step(WriteAll(fd, data));
    if (flush == FileFlush::ToDisk) ok = ok && step(::fsync(fd) == 0);
    struct stat own {};
    ok = ok && step(::fstat(fd, &own) == 0);
    ok = step(::close(fd) == 0) && ok;
    ok = ok && step(::rename(temp.c_str(), path.c_str()) == 0);
    if (!ok) {
        ::unlink(temp.c_str());
        errno = why;
        return false;
    }
    if (flush == FileFlush::ToDisk) SyncFolderOf(path);
    if (written) *written = own;
    return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = WriterOf(entry->d_name);
        if (writer <= 0 || ProcessAlive(writer)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace platform
