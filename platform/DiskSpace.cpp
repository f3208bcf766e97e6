#include "platform/DiskSpace.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <mutex>

namespace platform {
namespace {

std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

FreeSpaceSource& Source() {
    static FreeSpaceSource source;
    return source;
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
    FreeSpaceSource source;
    {
        std::lock_guard lock(SourceMutex());
        source = Source();
    }
    return source ? source(path) : FileSystemFreeBytes(path);
}

FreeSpaceSource SetFreeSpaceSource(FreeSpaceSource source) {
    std::lock_guard lock(SourceMutex());
    FreeSpaceSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

}  // namespace platform
