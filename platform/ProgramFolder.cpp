#include "platform/ProgramFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/TextUtil.h"

namespace platform {
namespace {

std::string ExecutableFolder() {
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return ".";
    buffer.resize(static_cast<size_t>(n));
    const auto slash = buffer.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return buffer.substr(0, slash);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The user's data folder of the program; empty without a home folder.
std::string UserDataFolder() {
    // Relative values are invalid and ignored, as the base directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return WithoutTrailingSlash(data) + "/stelmar";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return WithoutTrailingSlash(home) + "/.local/share/stelmar";
    return std::string();
}

// The defaults a program folder is seeded with: files, and folders that are
// seeded whole when missing.
struct DefaultEntry {
    const char* name;
    bool folder;
};
constexpr DefaultEntry kDefaults[] = {
    {"stelmar.ini", false},
    {"cfg", true},
};

// Puts a copy of `from` at `to` unless something is there already. The copy
// is made aside and linked into place, which never replaces a file and never
// leaves half a file under the name.
bool SeedFile(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return true;
    const std::string aside = to + ".seed-" + std::to_string(::getpid());
    if (!fs::copy_file(from, aside, fs::copy_options::overwrite_existing, ec)) return false;
    const bool placed = ::link(aside.c_str(), to.c_str()) == 0 || errno == EEXIST;
    fs::remove(aside, ec);
    return placed;
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The entry of the folder whose name equals the given one ignoring case; an
// exact match wins over others so that two entries differing only in case
// stay reachable.
std::string FindEntry(const std::string& folder, const std::string& name) {
    if (PathExists(folder + "/" + name)) return name;
    DirHandle dir(::opendir(folder.empty() ? "/" : folder.c_str()));
    if (!dir) return name;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (EqualsNoCase(entry->d_name, name)) return entry->d_name;
    }
    return name;
}

// Puts a copy of the folder's files at `to` when nothing is there: a folder
// the user has is left as it is, files removed from it stay removed.
bool SeedFolder(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return true;
    const std::string aside = to + ".seed-" + std::to_string(::getpid());
    fs::remove_all(aside, ec);
    bool ok = fs::create_directory(aside, ec);
    for (const fs::directory_entry& file : fs::directory_iterator(from, ec)) {
        if (!ok) break;
        if (file.is_regular_file(ec))
            ok = fs::copy_file(file.path(), fs::path(aside) / file.path().filename(), ec);
    }
    // A folder made meanwhile by another start wins.
    ok = ok && (::rename(aside.c_str(), to.c_str()) == 0 || fs::is_directory(to, ec));
    fs::remove_all(aside, ec);
    return ok;
}

// The program folder holds the history, the task list, previews and band
// pictures: only its owner may enter it, as with the device and window
// folders. Missing folders on the way are made private too (as the base
// directory rules ask); an own folder made open by an earlier version is
// closed. A folder of another owner is used as it is.
bool MakePrivateFolder(const std::string& folder) {
    for (size_t pos = folder.find('/', 1); pos != std::string::npos; pos = folder.find('/', pos + 1))
        ::mkdir(folder.substr(0, pos).c_str(), 0700);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
    return true;
}

}  // namespace

std::string ProgramFolder() {
    const char* home = std::getenv("STELMAR_HOME");
    if (home != nullptr && *home != '\0') return WithoutTrailingSlash(home);
    std::string data = UserDataFolder();
    return data.empty() ? ExecutableFolder() : data;
}

std::string InstallFolder() { return ExecutableFolder(); }

bool SeedProgramFolder(const std::string& defaults, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(defaults, folder, ec)) return true;
    if (!MakePrivateFolder(WithoutTrailingSlash(folder))) return false;
    bool ok = true;
    for (const DefaultEntry& entry : kDefaults) {
        const std::string from = defaults + "/" + entry.name;
        const std::string to = folder + "/" + entry.name;
        if (!entry.folder) {
            if (fs::is_regular_file(from, ec)) ok = SeedFile(from, to) && ok;
            continue;
        }
        if (fs::is_directory(from, ec)) ok = SeedFolder(from, to) && ok;
    }
    return ok;
}

std::string ProgramPath(std::string_view name) { return ResolvePath(ProgramFolder(), name); }

std::string ResolvePath(const std::string& folder, std::string_view name) {
    std::string path = WithoutTrailingSlash(folder);
    if (path == "/") path.clear();
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t end = name.find_first_of("\\/", pos);
        if (end == std::string_view::npos) end = name.size();
        const std::string part(name.substr(pos, end - pos));
        if (!part.empty() && part != ".") {
            path += "/";
            path += part == ".." ? part : FindEntry(path.substr(0, path.size() - 1), part);
        }
        pos = end + 1;
    }
    return path.empty() ? "/" : path;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension) {
    std::vector<std::string> names;
    DirHandle dir(::opendir(folder.c_str()));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || name.size() < extension.size()) continue;
        if (!EqualsNoCase(name.substr(name.size() - extension.size()), extension)) continue;
        struct stat st {};
        const std::string full = folder + "/" + std::string(name);
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    struct stat st {};
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
