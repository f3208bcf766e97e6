#include "platform/DeviceFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string DeviceFolder() {
    if (const char* dir = std::getenv("STELMAR_DEVICE_DIR"); dir && *dir) return dir;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        return std::string(run) + "/stelmar/devices";
    return "/tmp/stelmar-" + std::to_string(getuid()) + "/devices";
}

std::string DevicePath(std::string_view deviceName) {
    const auto slash = deviceName.find_last_of('\\');
    if (slash != std::string_view::npos) deviceName.remove_prefix(slash + 1);
    return DeviceFolder() + "/" + std::string(deviceName);
}

bool EnsureDeviceFolder(const std::string& folder) {
    if (folder.empty()) return false;
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        const std::string part = folder.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
