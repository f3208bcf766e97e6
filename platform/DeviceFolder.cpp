/*
 * Works out where the device objects live and decides whether that folder may be used. The folder
 * comes from the environment or a per-user default, and DevicePath appends an object's name to it.
 * DeviceFolderProblem resolves links first, then checks the folder itself and each folder above it
 * up to the root; an empty text means no objection. EnsureDeviceFolder creates the missing parts
 * and then applies the same check.
 */
#include "platform/DeviceFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

constexpr uid_t kRootUid = 0;

std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode & 0777));
    return text;
}

// The folder with every link resolved; empty with errno set when it cannot
// be resolved.
std::string RealPath(const std::string& folder) {
    // Given a null buffer, realpath allocates the result with malloc, so it must be released with
    // free.
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

std::string CheckOwnFolder(const std::string& named, const std::string& real) {
    struct stat st {};
    if (lstat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "The device folder " + named + " is not a folder.";
    if (st.st_uid != geteuid())
        return "The device folder " + named + " belongs to another user (uid " +
               std::to_string(st.st_uid) + ").";
    // Any group or other bit refuses the folder, even read alone: 0700 passes, 0750 does not.
    if ((st.st_mode & 077) != 0)
        return "The device folder " + named + " is open to other users (mode " +
               ModeText(st.st_mode) + "); it must be private to its owner.";
    return {};
}

// Another user who may rename entries of a folder above ours could put a
// folder of theirs in its place.
std::string CheckFolderAbove(const std::string& named, const std::string& above) {
    struct stat st {};
    if (lstat(above.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "The folder " + above + " above the device folder " + named + " cannot be read.";
    if (st.st_uid != geteuid() && st.st_uid != kRootUid)
        return "The folder " + above + " above the device folder " + named +
               " belongs to another user (uid " + std::to_string(st.st_uid) + ").";
    const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // With the sticky bit, as on a /tmp of mode 1777, others may add entries but not rename ours,
    // so shared write access is accepted.
    if (othersWrite && (st.st_mode & S_ISVTX) == 0)
        return "The folder " + above + " above the device folder " + named +
               " may be changed by other users (mode " + ModeText(st.st_mode) + ").";
    return {};
}

}  // namespace

std::string DeviceFolder() {
    if (const char* dir = std::getenv("STELMAR_DEVICE_DIR"); dir && *dir) return dir;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        return std::string(run) + "/stelmar/devices";
    return "/tmp/stelmar-" + std::to_string(getuid()) + "/devices";
}

std::string DevicePath(std::string_view deviceName) {
    // Drops a Windows-style prefix: \\.\Name becomes Name.
    const auto slash = deviceName.find_last_of('\\');
    if (slash != std::string_view::npos) deviceName.remove_prefix(slash + 1);
    return DeviceFolder() + "/" + std::string(deviceName);
}

std::string DeviceFolderProblem(const std::string& folder) {
    if (folder.empty()) return "No device folder is set.";
    const std::string real = RealPath(folder);
    if (real.empty()) {
        // A folder that does not exist yet is no problem here; EnsureDeviceFolder can still create
        // it.
        if (errno == ENOENT) return {};
        return "The device folder " + folder + " cannot be reached: " + std::strerror(errno) + ".";
    }
    if (std::string problem = CheckOwnFolder(folder, real); !problem.empty()) return problem;
    // For /run/user/x this checks /run/user, then /run. It stops at the leading slash, where the
    // substring would be empty, so the root is checked separately below.
    for (auto slash = real.find_last_of('/'); slash != std::string::npos && slash > 0;
         slash = real.find_last_of('/', slash - 1)) {
        if (std::string problem = CheckFolderAbove(folder, real.substr(0, slash)); !problem.empty())
            return problem;
    }
    return CheckFolderAbove(folder, "/");
}

bool EnsureDeviceFolder(const std::string& folder) {
    if (folder.empty()) return false;
    // Starting at 1 skips the leading slash: /a/b makes /a, then /a/b at the end of the text.
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        const std::string part = folder.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir gives for a plain file, so the type is checked here.
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return DeviceFolderProblem(folder).empty();
}

}  // namespace platform
