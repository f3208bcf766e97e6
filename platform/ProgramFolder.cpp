#include "platform/ProgramFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

}  // namespace

std::string ProgramFolder() {
    const char* home = std::getenv("STELMAR_HOME");
    if (home != nullptr && *home != '\0') return WithoutTrailingSlash(home);
    return ExecutableFolder();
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
