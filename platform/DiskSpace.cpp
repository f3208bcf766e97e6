#include "platform/DiskSpace.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace platform {
namespace {

// The installed source, and the lock other threads read it under.
struct InstalledSource {
    std::mutex mutex;
    FreeSpaceSource source;
};

InstalledSource& Installed() {
    static InstalledSource installed;
    return installed;
}

int64_t FileSystemFreeBytes(const std::string& path) {
    struct statvfs space {};
    if (::statvfs(path.c_str(), &space) != 0) return -1;
    // The blocks kept back for the administrator are the administrator's.
    const auto blocks = ::geteuid() == 0 ? space.f_bfree : space.f_bavail;
    return static_cast<int64_t>(blocks) * static_cast<int64_t>(space.f_frsize);
}

}  // namespace

int64_t FreeDiskBytes(const std::string& path) {
    InstalledSource& installed = Installed();
    std::unique_lock lock(installed.mutex);
    const FreeSpaceSource source = installed.source;
    lock.unlock();
    return source ? source(path) : FileSystemFreeBytes(path);
}

FreeSpaceSource SetFreeSpaceSource(FreeSpaceSource source) {
    InstalledSource& installed = Installed();
    std::lock_guard lock(installed.mutex);
    std::swap(installed.source, source);
    return source;
}

}  // namespace platform
